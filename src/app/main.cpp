#include "app/kaveltoRummy.h"
#include "platform/AppLifecycle.h"
#include "platform/BuildSettings.h"
#include "platform/Stage.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QGraphicsScene>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kaveltoRummy"));
    QApplication::setOrganizationName(QStringLiteral("kavelto"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Kavelto Rummy"));
    parser.addHelpOption();
    const QCommandLineOption settingsOption(QStringLiteral("settings"),
                                            QStringLiteral("Read the build settings from FILE (JSON)."),
                                            QStringLiteral("FILE"));
    parser.addOption(settingsOption);
    parser.process(application);

    if (parser.isSet(settingsOption)) {
        platform::BuildSettings settings;
        QString error;
        if (!platform::BuildSettings::loadFile(parser.value(settingsOption), &settings, &error)) {
            // Only the file's name and the reason: the file's contents hold secrets.
            std::fprintf(stderr, "kaveltoRummy: cannot read the settings file %s: %s\n",
                         qPrintable(parser.value(settingsOption)), qPrintable(error));
            return 2;
        }
        platform::BuildSettings::install(settings);
    }

    platform::Stage stage;
    stage.setWindowTitle(QStringLiteral("Kavelto Rummy"));
    platform::AppLifecycle lifecycle(&stage);

    auto* root = new app::kaveltoRummy;
    root->attach(&stage, &lifecycle);
    stage.stageScene()->addItem(root);

    stage.resize(800, 480);
    stage.show();
    const int result = QApplication::exec();
    delete root;
    return result;
}
