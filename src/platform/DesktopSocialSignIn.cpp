/*
 * Plays the part of a social sign-in on a desktop without contacting any service. logIn() takes
 * the account from an environment variable or asks for it in a small window, and both ways end in
 * finish(), which sets or clears the account and then tells the caller. requestMe() answers from
 * that stored account. Answers come after the call has returned, never from within it.
 */
#include "platform/DesktopSocialSignIn.h"

#include <QCryptographicHash>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTimer>
#include <QtEndian>

namespace platform {

namespace {

constexpr quint64 ID_LOW = 100'000'000'000'000ull; // the smallest id of 15 digits
// Added to ID_LOW, a remainder below this reaches at most 999999999999999, so an id always has 15
// digits.
constexpr quint64 ID_SPAN = 900'000'000'000'000ull;

QString randomWord() {
    // Twelve bytes make 24 hex digits, which fit the last part of the form that idOfToken()
    // expects.
    QByteArray raw(12, Qt::Uninitialized);
    for (char& c : raw)
        c = char(QRandomGenerator::system()->bounded(256));
    return QString::fromLatin1(raw.toHex());
}

} // namespace

DesktopSocialSignIn::DesktopSocialSignIn() = default;

// An open window belongs to the widgets of the application, which end before this service does.
DesktopSocialSignIn::~DesktopSocialSignIn() = default;

void DesktopSocialSignIn::init(const QString&) {}

QString DesktopSocialSignIn::idFor(const QString& name, const QString& email) {
    // The e-mail decides when there is one, regardless of letter case; otherwise the name does,
    // and there the case counts.
    const QString basis = email.trimmed().isEmpty() ? name.trimmed() : email.trimmed().toLower();
    const QByteArray digest = QCryptographicHash::hash(basis.toUtf8(), QCryptographicHash::Sha256);
    // The first eight bytes of the digest, read in a fixed byte order, so an account has the same
    // id in each run and on each machine. A number of 5 would give 100000000000005.
    const quint64 number = qFromBigEndian<quint64>(digest.constData());
    return QString::number(ID_LOW + number % ID_SPAN);
}

QString DesktopSocialSignIn::idOfToken(const QString& token) {
    // Mirrors the token built in finish(): "desktop.100000000000005.ab12" gives "100000000000005",
    // and a text of another form gives "".
    static const QRegularExpression form(QStringLiteral("^desktop\\.([1-9][0-9]{14})\\.[0-9a-z]+$"));
    const QRegularExpressionMatch m = form.match(token);
    return m.hasMatch() ? m.captured(1) : QString();
}

void DesktopSocialSignIn::logIn(const QStringList&, QObject* context, LoginHandler handler) {
    const QString scripted = qEnvironmentVariable(ACCOUNT_VARIABLE);
    if (!scripted.isEmpty()) {
        // Only the first comma splits. "Player,x" gives the name Player and the e-mail x, while
        // "cancel" alone or a value with nothing before the comma answers as a failed sign-in.
        const qsizetype comma = scripted.indexOf(u',');
        const QString name = (comma < 0 ? scripted : scripted.left(comma)).trimmed();
        const QString email = comma < 0 ? QString() : scripted.mid(comma + 1).trimmed();
        const bool success = scripted != QLatin1String("cancel") && !name.isEmpty();
        // Later, as a platform answers.
        QTimer::singleShot(0, context, [this, success, name, email, context, handler] {
            // The context is also the timer's receiver, so this does not run once it is destroyed
            // and the plain pointer is enough.
            finish(success, name, email, context, handler);
        });
        return;
    }
    // A new request replaces a window still open from an earlier one.
    delete _window.data();
    auto* window = new QDialog;
    _window = window;
    window->setWindowTitle(QStringLiteral("Sign in (desktop stand-in)"));
    auto* form = new QFormLayout(window);
    auto* name = new QLineEdit(window);
    name->setObjectName(QStringLiteral("name"));
    name->setMaxLength(40);
    auto* email = new QLineEdit(window);
    email->setObjectName(QStringLiteral("email"));
    email->setMaxLength(100);
    email->setPlaceholderText(QStringLiteral("may be left empty"));
    form->addRow(QStringLiteral("Name"), name);
    form->addRow(QStringLiteral("E-mail"), email);
    auto* buttons = new QDialogButtonBox(window);
    QPushButton* signIn = buttons->addButton(QStringLiteral("Sign in"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QDialogButtonBox::Cancel);
    signIn->setEnabled(false);
    form->addRow(buttons);
    QObject::connect(name, &QLineEdit::textChanged, signIn,
                     [signIn](const QString& text) { signIn->setEnabled(!text.trimmed().isEmpty()); });
    QObject::connect(buttons, &QDialogButtonBox::accepted, window, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, window, &QDialog::reject);
    // The window can stay open longer than the object that asked; if that is gone by then, the
    // window closes without touching the account or calling the handler.
    const QPointer<QObject> asker = context;
    QObject::connect(
        window, &QDialog::finished, window, [this, window, name, email, asker, handler](int result) {
            const bool success = result == QDialog::Accepted && !name->text().trimmed().isEmpty();
            const QString n = name->text().trimmed();
            const QString e = email->text().trimmed();
            // Deleted later because this runs inside the window's own signal.
            window->deleteLater();
            if (asker)
                finish(success, n, e, asker, handler);
        });
    // open() returns at once, unlike exec(); the result arrives through the finished handler
    // above.
    window->open();
}

void DesktopSocialSignIn::finish(bool success, const QString& name, const QString& email, QObject* context,
                                 const LoginHandler& handler) {
    if (success) {
        _name = name;
        _email = email;
        _id = idFor(name, email);
        // The id stays the same for an account, while the random part makes a new token at each
        // sign-in.
        _token = QStringLiteral("desktop.") + _id + u'.' + randomWord();
    } else {
        // A cancelled or failed attempt also ends a sign-in that was in force before it.
        logOut();
    }
    // Called last, so a handler that goes on to requestMe() already finds the new account.
    if (context && handler)
        handler(success);
}

void DesktopSocialSignIn::requestMe(const QString&, QObject* context, MeHandler handler) {
    // Filled at the time of the call and copied into the timer, so a logOut() in between does not
    // change the answer. An empty map means nobody is signed in.
    QVariantMap me;
    if (!_id.isEmpty()) {
        me.insert(QStringLiteral("id"), _id);
        me.insert(QStringLiteral("name"), _name);
        if (!_email.isEmpty())
            me.insert(QStringLiteral("email"), _email);
    }
    QTimer::singleShot(0, context, [me, handler] {
        if (handler)
            handler(me);
    });
}

void DesktopSocialSignIn::logOut() {
    _name.clear();
    _email.clear();
    // The empty id is what requestMe() goes by to tell that nobody is signed in.
    _id.clear();
    _token.clear();
}

} // namespace platform
