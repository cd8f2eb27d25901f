/*
 * Starts the program: it reads the command line, installs the build settings if a file was named,
 * puts the application object on the stage and runs the event loop. The settings go in before the
 * stage and the application object are created, so whatever those constructors run already finds
 * them. With --screenshot a timer ends the run, and the exit code tells the outcome: 2 for
 * unusable settings, 1 for a picture that could not be written, 0 for one that was.
 */
#include "app/kaveltoRummy.h"
#include "platform/AppLifecycle.h"
#include "platform/BuildSettings.h"
#include "platform/Stage.h"
#include "util/AssetClasses.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QGraphicsScene>
#include <QTimer>

#include <algorithm>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kaveltoRummy"));
    QApplication::setOrganizationName(QStringLiteral("kavelto"));
    util::RasterStore::useCacheLocation();

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Kavelto Rummy"));
    parser.addHelpOption();
    const QCommandLineOption settingsOption(QStringLiteral("settings"),
                                            QStringLiteral("Read the build settings from FILE (JSON)."),
                                            QStringLiteral("FILE"));
    // For reviewing the screens without a display: QT_QPA_PLATFORM=offscreen kaveltoRummy --screenshot x.png
    const QCommandLineOption screenshotOption(
        QStringLiteral("screenshot"),
        QStringLiteral("Write the window to FILE (PNG) after a while, then end."), QStringLiteral("FILE"));
    const QCommandLineOption screenshotAfterOption(
        QStringLiteral("screenshot-after"), QStringLiteral("Wait MS milliseconds before --screenshot."),
        QStringLiteral("MS"), QStringLiteral("3000"));
    const QCommandLineOption sizeOption(
        QStringLiteral("size"), QStringLiteral("Window size in pixels, WIDTHxHEIGHT (default 800x480)."),
        QStringLiteral("SIZE"), QStringLiteral("800x480"));
    parser.addOptions({settingsOption, screenshotOption, screenshotAfterOption, sizeOption});
    // Ends the program itself on --help or an unknown option, before any window exists.
    parser.process(application);

    if (parser.isSet(settingsOption)) {
        platform::BuildSettings settings;
        QString error;
        if (!platform::BuildSettings::loadFile(parser.value(settingsOption), &settings, &error)) {
            // Only the file's name and the fields at fault: the file's values hold secrets.
            std::fprintf(stderr, "kaveltoRummy: the settings file %s cannot be used: %s\n",
                         qPrintable(parser.value(settingsOption)), qPrintable(error));
            return 2;
        }
        platform::BuildSettings::install(settings);
    }

    platform::Stage stage;
    stage.setWindowTitle(QStringLiteral("Kavelto Rummy"));
    platform::AppLifecycle lifecycle(&stage);

    auto* root = new app::kaveltoRummy;
    // Attached before the resize and show() below, so the root already follows the stage when its
    // size is set.
    root->attach(&stage, &lifecycle);
    stage.stageScene()->addItem(root);

    const QStringList size = parser.value(sizeOption).split(u'x');
    // Text without exactly one x gives 0, as does a side that is not a number. Each side out of
    // range falls back alone: 100x600 opens at 800x600, and 1024 at 800x480.
    const int width = size.size() == 2 ? size.at(0).toInt() : 0;
    const int height = size.size() == 2 ? size.at(1).toInt() : 0;
    stage.resize(width >= 200 && width <= 8000 ? width : 800, height >= 120 && height <= 8000 ? height : 480);
    stage.show();

    if (parser.isSet(screenshotOption)) {
        const QString file = parser.value(screenshotOption);
        // A wait that is not a number becomes 0, and a long one stops at ten minutes. The file
        // name is captured by copy because its scope has ended when the timer fires.
        QTimer::singleShot(std::clamp(parser.value(screenshotAfterOption).toInt(), 0, 600000), &stage,
                           [&stage, file] {
                               const bool saved = stage.grab().save(file, "PNG");
                               if (!saved)
                                   std::fprintf(stderr, "kaveltoRummy: cannot write %s\n", qPrintable(file));
                               QApplication::exit(saved ? 0 : 1);
                           });
    }
    const int result = QApplication::exec();
    // Deleted while the stage and the lifecycle it was attached to still exist. Its destructor
    // takes it out of the scene, so the scene does not delete it again.
    delete root;
    return result;
}
