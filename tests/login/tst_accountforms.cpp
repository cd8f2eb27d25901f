// The account forms on a stage: registration, the settings and the guest transfer, over the fake web
// service, a recording social sign-in and a soft keyboard the test opens and closes. Pictures of the
// three screens are written for review when KAVELTO_SHOTS names a folder.
#include "login/GuestToFacebookError.h"
#include "login/GuestToFacebookWindow.h"
#include "login/RegisterWindow.h"
#include "login/SettingsWindow.h"
#include "login/UserNameCheck.h"
#include "push/PushNotificationService.h"
#include "session/Session.h"
#include "support/FakeSoftKeyboard.h"
#include "support/ScreenShot.h"
#include "support/ShellFakes.h"
#include "support/Warnings.h"
#include "util/Lang.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// The u prefix and the _s suffix apply to the whole run of joined literals. Labels are
// alphabetical but the data values are not, so a test can tell a row's position from its value:
// Austria is the first row with 11, Romania the fourth with 1.
const QString COUNTRIES = u"<countries>"
                          "<country><label>Austria</label><data>11</data></country>"
                          "<country><label>France</label><data>4</data></country>"
                          "<country><label>Italy</label><data>7</data></country>"
                          "<country><label>Romania</label><data>1</data></country>"
                          "<country><label>Spain</label><data>6</data></country>"
                          "</countries>"_s;

// Returns the first value under that name. The marker keeps a field that was not sent apart from
// one sent empty, which the tests on regEmail rely on.
QString field(const platform::HttpRequest& request, const QString& name) {
    for (const auto& [key, value] : request.fields)
        if (key == name)
            return value;
    return u"<absent>"_s;
}

// The fakes every form test needs, the busy indicator, and a stage to put a screen on.
struct Fixture {
    shelltest::FakeWebService web;
    platform::HttpClient::ScopedInstance installedWeb{&web};
    shelltest::RecordingSocialSignIn social;
    platform::ScopedService<platform::SocialSignIn> installedSocial{&social};
    testsupport::FakeSoftKeyboard keyboard;
    platform::DisplayNode busy;
    shot::Stage stage;

    Fixture() {
        // The reset comes before the assignments, so it cannot undo them.
        app::Session::reset();
        app::Session::loadAnimation = &busy;
        // The indicator starts hidden, so finding it visible later means that the screen under
        // test showed it.
        busy.setVisible(false);
        util::Lang::populateLang(util::Lang::EN_LANG);
    }
    // A destructor's body runs before the members are destroyed, so the session is reset while the
    // busy node it was given still exists.
    ~Fixture() { app::Session::reset(); }

    // Hands back the same pointer with its own type, so a test can create, place and keep a screen
    // in one line. The offset of 50 is why clicks are computed by mapping from the item instead of
    // using fixed coordinates.
    template <typename Screen> Screen* show(Screen* screen) {
        screen->setPos(0, 50);
        stage.layer().addChild(screen);
        return screen;
    }
    // The index must come from a request that was really sent. Recorded requests keep their index,
    // so a test can answer an older one after newer ones have gone out.
    const platform::HttpRequest& request(int index) const { return web.requests.at(index).request; }
    // Gives the index of the latest request to that path, or a negative number when there was
    // none, as transferStart checks.
    int last(const QString& path) const { return web.lastTo(u"/mobile/"_s + path); }
};

} // namespace

class TestAccountForms : public QObject {
    Q_OBJECT

private slots:
    void init() { testsupport::failOnUnexpectedWarnings(); }

    // The field's text decides which answer counts; an empty field needs no request.
    void userNameCheck() {
        Fixture f;
        auto* form = f.show(new login::RegisterWindow(u"123"_s, u"a@b.c"_s));
        util::TextInput* name = form->userNameInput();
        login::UserNameCheck* check = form->nameCheck();

        // Emitting the signal stands in for the field losing focus, so the test needs no real
        // focus change.
        emit name->focusChanged(false);
        QVERIFY(form->wrongIcon()->isVisible());
        QCOMPARE(f.web.countTo(u"/mobile/check-username"_s), 0);

        name->setText(u"ana"_s);
        emit name->focusChanged(false);
        // The index is kept because a second request to the same path follows, after which last()
        // would return the newer one.
        const int forAna = f.last(u"check-username"_s);
        QCOMPARE(field(f.request(forAna), u"username"_s), u"ana"_s);
        QVERIFY(f.busy.isVisible());
        name->setText(u"anabel"_s);
        check->check();
        const int forAnabel = f.last(u"check-username"_s);
        QVERIFY(forAnabel > forAna);

        // The answer for "ana" comes late: it no longer counts, but the busy indicator goes.
        f.web.answer(forAna, u"ok"_s);
        // The indicator is shared and not counted: the first answer hides it although the check
        // for anabel is still open.
        QVERIFY(!f.busy.isVisible());
        QVERIFY(!form->correctIcon()->isVisible());
        // This icon is left from the empty field at the start. The outdated answer has not touched
        // it.
        QVERIFY(form->wrongIcon()->isVisible());
        QVERIFY(!form->registerButton()->isEnabled());
        // Now the text that was asked about equals the text in the field, so the answer sets the
        // icon and opens the button.
        f.web.answer(forAnabel, u"ok"_s);
        QVERIFY(form->correctIcon()->isVisible());
        QVERIFY(!form->wrongIcon()->isVisible());
        QVERIFY(form->registerButton()->isEnabled());

        // Two checks of one text: the answer that arrives last decides.
        check->check();
        const int first = f.last(u"check-username"_s);
        check->check();
        const int second = f.last(u"check-username"_s);
        // The answers come in reverse order. Both belong to the text in the field, so both count,
        // and the older request has the last word because its answer is applied last.
        f.web.answer(second, u"ok"_s);
        f.web.answer(first, u"error"_s);
        QVERIFY(form->wrongIcon()->isVisible());
        QVERIFY(!form->registerButton()->isEnabled());

        // A network error changes nothing and keeps the indicator.
        check->check();
        // The recorder is attached here and so sees just the command caused by the failure.
        shot::Commands commands(form);
        f.web.fail(f.last(u"check-username"_s));
        QCOMPARE(commands.sent, QStringList{u"checkConnection"_s});
        QVERIFY(f.busy.isVisible());
        QVERIFY(form->wrongIcon()->isVisible());
    }

    // The keyboard that the field opened closing checks the name; one the field did not open does not.
    void userNameCheckOnKeyboardClosing() {
        Fixture f;
        auto* form = f.show(new login::RegisterWindow(u"123"_s, u"a@b.c"_s));
        form->userNameInput()->setText(u"maria"_s);
        // The field has text but no focus, so this round of opening and closing must not send a
        // check.
        f.keyboard.open(QRectF(0, 300, 800, 180));
        f.keyboard.close();
        QCOMPARE(f.web.countTo(u"/mobile/check-username"_s), 0);

        form->userNameInput()->takeFocus();
        // Focus can arrive through the event loop, so the condition is polled. Opening the
        // keyboard too early would look like one the field had not asked for.
        QTRY_VERIFY(form->userNameInput()->hasInputFocus());
        f.keyboard.open(QRectF(0, 300, 800, 180));
        f.keyboard.close();
        QCOMPARE(f.web.countTo(u"/mobile/check-username"_s), 1);

        // After cleanUp the form must no longer react to the keyboard, so the count stays at one.
        form->cleanUp();
        f.keyboard.open(QRectF(0, 300, 800, 180));
        f.keyboard.close();
        QCOMPARE(f.web.countTo(u"/mobile/check-username"_s), 1);
    }

    void registration() {
        Fixture f;
        auto* form = f.show(new login::RegisterWindow(u"123456789012345"_s, QString()));
        shot::Commands commands(form);
        // Without a social address the field is empty and stays closed.
        QVERIFY(!form->emailInput()->isEnabled());
        QCOMPARE(form->emailInput()->text(), QString());
        // The form asks for the countries while it is being built, and the indicator shows until
        // they arrive.
        QVERIFY(f.busy.isVisible());
        f.web.answer(f.last(u"countryxml"_s), COUNTRIES);
        QVERIFY(!f.busy.isVisible());
        // Registration preselects Romania although it is the fourth row. The settings screen falls
        // back to the first row instead.
        QCOMPARE(form->countryCombo()->selectedLabel(), u"Romania"_s);
        QCOMPARE(form->countryCombo()->rowCount(), 5);
        // A loaded country list alone does not open the button; the name has to be accepted first.
        QVERIFY(!form->registerButton()->isEnabled());

        form->userNameInput()->setText(u"maria_7"_s);
        form->nameCheck()->check();
        f.web.answer(f.last(u"check-username"_s), u"ok"_s);
        QVERIFY(form->registerButton()->isEnabled());
        QCOMPARE(form->errorText()->text(), QString());
        f.stage.save(u"account_registration"_s);

        // Save while a check is pending sends the field's current text.
        form->userNameInput()->setText(u"maria_8"_s);
        form->nameCheck()->check();
        // The slot is called directly, so the state of the button plays no part. What counts is
        // what the form sends while the check for maria_8 is unanswered.
        form->onRegisterClick();
        const int create = f.last(u"create-facebook-account"_s);
        // An empty address is sent as an empty field. Were it left out, the helper would return
        // its marker and the comparison would fail.
        QCOMPARE(field(f.request(create), u"regEmail"_s), QString());
        QCOMPARE(field(f.request(create), u"regUsername"_s), u"maria_8"_s);
        // The request carries the data value of the selected row, not its label or position:
        // Romania is 1.
        QCOMPARE(field(f.request(create), u"regCountry"_s), u"1"_s);
        QCOMPARE(field(f.request(create), u"regFacebookId"_s), u"123456789012345"_s);
        QCOMPARE(field(f.request(create), u"gameId"_s), u"15"_s);
        QCOMPARE(field(f.request(create), u"appType"_s), u"0"_s);

        // The numbers of the answers are not those of the texts: error 4 shows text 2, while error
        // 1 further down shows text 1.
        f.web.answer(create, u"error 4"_s);
        QCOMPARE(form->errorText()->text(), util::Lang::getLang(u"registration_error_2"_s));
        QVERIFY(form->registerButton()->isEnabled());
        f.stage.save(u"account_registration_refused"_s);
        // An unnumbered refusal leaves the line as it was.
        form->onRegisterClick();
        f.web.answer(f.last(u"create-facebook-account"_s), u"error"_s);
        QCOMPARE(form->errorText()->text(), util::Lang::getLang(u"registration_error_2"_s));
        form->onRegisterClick();
        f.web.answer(f.last(u"create-facebook-account"_s), u"error 1"_s);
        QCOMPARE(form->errorText()->text(), util::Lang::getLang(u"registration_error_1"_s));
        // None of the three refusals may open a window.
        QVERIFY(commands.sent.isEmpty());

        // The account is the name the request carried, whatever the field holds by the answer.
        form->onRegisterClick();
        // This request was sent while the field still held maria_8. The field changes before the
        // answer, so the name has to be remembered with the request.
        const int accepted = f.last(u"create-facebook-account"_s);
        form->userNameInput()->setText(u"other"_s);
        f.web.answer(accepted, u"cid=c0ffee"_s);
        // An answer without a customer id signs in nobody.
        form->onRegisterClick();
        f.web.answer(f.last(u"create-facebook-account"_s), u"cid="_s);
        // Two answers have come in but there is one command: the one with the empty customer id
        // added nothing.
        QCOMPARE(commands.sent, QStringList{u"openWindow roomListWindow c0ffee maria_8"_s});
    }

    void registrationWithoutCountries() {
        Fixture f;
        auto* form = f.show(new login::RegisterWindow(u"1"_s, u"a@b.c"_s));
        shot::Commands commands(form);
        QCOMPARE(form->emailInput()->text(), u"a@b.c"_s);
        // The failure leaves the country box without a row, so there is no value to register with,
        // and the next click sends no request.
        f.web.fail(f.last(u"countryxml"_s));
        QCOMPARE(commands.sent, QStringList{u"checkConnection"_s});
        QVERIFY(f.busy.isVisible());
        form->onRegisterClick();
        QCOMPARE(f.web.countTo(u"/mobile/create-facebook-account"_s), 0);

        form->onReturnClick();
        QCOMPARE(commands.sent.last(), u"closeWindow registrationWindow"_s);
        // Leaving the form also ends the social sign-in that led to it, so the next attempt starts
        // from the beginning.
        QCOMPARE(f.social.logOuts, 1);
    }

    void settingsFieldsAndCountry_data() {
        // The record is the country value stored with the user. Only 7 occurs in the list; the
        // empty one and x match no row and fall back to the first, Austria.
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("shown");
        QTest::newRow("empty") << QString() << u"Austria"_s;
        QTest::newRow("7") << u"7"_s << u"Italy"_s;
        QTest::newRow("x") << u"x"_s << u"Austria"_s;
    }
    void settingsFieldsAndCountry() {
        QFETCH(QString, record);
        QFETCH(QString, shown);
        Fixture f;
        app::Session::cid = u"c1"_s;
        // The fields are filled by position; the fourth is the country. It has to be set before
        // the screen is built, which reads the user for its fields.
        app::Session::currentUser = {u"maria"_s, u"1500"_s, u"3"_s, record, u"maria@example.invalid"_s};
        auto* screen = f.show(new login::SettingsWindow);
        shot::Commands commands(screen);
        QCOMPARE(screen->userNameInput()->text(), u"maria"_s);
        QCOMPARE(screen->emailInput()->text(), u"maria@example.invalid"_s);
        QVERIFY(!screen->userNameInput()->isEnabled());
        QVERIFY(!screen->emailInput()->isEnabled());
        QCOMPARE(screen->languageCombo()->selectedLabel(), u"English"_s);
        QCOMPARE(field(f.request(f.last(u"countryxml"_s)), u"cid"_s), u"c1"_s);
        f.web.answer(f.last(u"countryxml"_s), COUNTRIES);
        QCOMPARE(screen->countryCombo()->selectedLabel(), shown);

        // The country shown is the record's only when the record names it; then Save sends nothing.
        screen->onSaveClick();
        // The selected value equals the stored one, so Save finds nothing to send. The rest of the
        // test is about the two other rows.
        if (record == u"7"_s) {
            QCOMPARE(f.web.countTo(u"/mobile/update-country"_s), 0);
            QVERIFY(commands.sent.isEmpty());
            return;
        }
        const int update = f.last(u"update-country"_s);
        // The fallback row is a real selection: 11 differs from the empty text and from x, so Save
        // sends it although the user touched nothing.
        QCOMPARE(field(f.request(update), u"regCountry"_s), u"11"_s);
        QCOMPARE(field(f.request(update), u"cid"_s), u"c1"_s);
        QVERIFY(f.busy.isVisible());
        // A refusal leaves the stored country as it was, so the next Save sees the same difference
        // and sends again.
        f.web.answer(update, u"error"_s);
        QVERIFY(commands.sent.isEmpty());
        screen->onSaveClick();
        f.web.answer(f.last(u"update-country"_s), u"ok"_s);
        QCOMPARE(commands.sent, QStringList{u"updateUserData"_s});
        QVERIFY(!f.busy.isVisible());
    }

    // The language alone: the catalogue switches at once, "newLang" goes and no request.
    void settingsLanguage() {
        Fixture f;
        // The stored country matches Italy in the list, so a request to update it would be the
        // fault of the language change.
        app::Session::currentUser.country = u"7"_s;
        auto* screen = f.show(new login::SettingsWindow);
        shot::Commands commands(screen);
        // The screen is also the context object, so the connection ends with it and the lambda
        // cannot run on a deleted screen.
        QObject::connect(screen, &platform::DisplayNode::gameEvent, screen,
                         [screen](const protocol::GameEvent& e) {
                             if (e.text() == u"newLang"_s)
                                 screen->updateLang(); // as the shell does
                         });
        f.web.answer(f.last(u"countryxml"_s), COUNTRIES);
        // Selecting the value does not switch anything by itself; the language changes when Save
        // is clicked.
        screen->languageCombo()->setSelectedData(0);
        screen->onSaveClick();
        QCOMPARE(util::Lang::_current_lang, util::Lang::RO_LANG);
        QCOMPARE(commands.sent, QStringList{u"newLang"_s});
        QCOMPARE(f.web.countTo(u"/mobile/update-country"_s), 0);
        // The labels are Romanian because the handler above called updateLang on newLang.
        QCOMPARE(screen->saveButton()->label(), u"Salveaza"_s);
        QCOMPARE(screen->returnButton()->label(), u"Inapoi"_s);
        QCOMPARE(screen->logoutButton()->label(), u"Logout"_s);
        // Saved again: nothing changed.
        screen->onSaveClick();
        QCOMPARE(commands.sent.size(), 1);
        // Restores the global catalogue, which later tests read.
        util::Lang::populateLang(util::Lang::EN_LANG);
    }

    void settingsPushSwitch() {
        Fixture f;
        app::Session::cid = u"c1"_s;
        app::Session::currentUser = {u"maria_m"_s, u"1500"_s, u"3"_s, u"1"_s, u"maria@example.invalid"_s};
        auto* screen = f.show(new login::SettingsWindow);
        util::CustomButton* toggle = screen->toggleButton();
        // The state is unknown until the service answers, so the switch is locked and shows the
        // off label meanwhile.
        QVERIFY(!toggle->isEnabled());
        QCOMPARE(toggle->label(), login::SettingsWindow::NOTIFICATIONS_OFF);
        f.web.answer(f.last(u"countryxml"_s), COUNTRIES);
        // Status 0 gives the on label, which agrees with the request below, where switching off
        // sends disable as 1.
        f.web.answer(f.last(u"push-notification-status"_s), u"status 0"_s);
        QVERIFY(toggle->isEnabled());
        QCOMPARE(toggle->label(), login::SettingsWindow::NOTIFICATIONS_ON);
        f.stage.save(u"account_settings"_s);
        // The country box's open list lies over the language box, and shows its four rows only: below its
        // window the screen looks as it does with the list closed.
        util::CustomComboBox* countries = screen->countryCombo();
        const QImage closed = f.stage.render();
        f.stage.click(countries->mapToItem(&f.stage.layer(), countries->boundingRect().center()));
        QVERIFY(countries->isOpen());
        const QImage open = f.stage.save(u"account_settings_countries"_s);
        // The strip starts one unit below the window of four rows. The list has five countries, so
        // a fifth row that was not clipped would be painted just there.
        const QPointF below =
            countries->mapToScene(QPointF(0, 25 + 4 * util::CustomComboBox::ROW_HEIGHT + 1));
        // The intersection keeps the strip inside the picture.
        const QRect strip =
            QRect(below.toPoint(), QSize(int(util::CustomComboBox::LIST_WIDTH), 20)) & open.rect();
        // Without this check an empty strip would go unnoticed as the cause: for a null rectangle
        // QImage::copy returns the whole picture, and the pictures differ where the list is open.
        QVERIFY(!strip.isEmpty());
        QCOMPARE(open.copy(strip), closed.copy(strip));
        f.stage.click(countries->mapToItem(&f.stage.layer(), countries->boundingRect().center()));
        QVERIFY(!countries->isOpen());

        screen->onToggleClick();
        // The button is locked while the request is out, so a second click cannot send a contrary
        // switch before the first is answered.
        QVERIFY(!toggle->isEnabled());
        const int switched = f.last(u"toggle-notification"_s);
        QCOMPARE(field(f.request(switched), u"disable"_s), u"1"_s);
        f.web.answer(switched, u"ok"_s);
        QVERIFY(toggle->isEnabled());
        QCOMPARE(toggle->label(), login::SettingsWindow::NOTIFICATIONS_OFF);

        // A failed switch leaves it disabled until the screen is built again.
        screen->onToggleClick();
        f.web.fail(f.last(u"toggle-notification"_s));
        QVERIFY(!toggle->isEnabled());
    }

    void settingsButtons() {
        Fixture f;
        auto* screen = f.show(new login::SettingsWindow);
        shot::Commands commands(screen);
        // The click goes through the stage, so it also proves that the button lies where it can be
        // hit and that nothing covers it.
        f.stage.click(screen->returnButton()->mapToScene(QPointF(20, 20)) - QPointF(0, 0));
        f.stage.click(screen->logoutButton()->mapToScene(QPointF(20, 20)));
        QCOMPARE(commands.sent, (QStringList{u"closeWindow settingsWindow"_s, u"logout"_s}));
        screen->cleanUp();
        f.stage.click(screen->logoutButton()->mapToScene(QPointF(20, 20)));
        // The count is unchanged, so after cleanUp a click on the same place sends no command.
        QCOMPARE(commands.sent.size(), 2);
    }

    // The transfer's start: the sign-in, then the web service's consent or the message box.
    void transferStart_data() {
        // Each row describes one way through the sign-in: whether it is supported, whether the
        // user completes it, what the service then answers, and the box or command that must
        // follow.
        QTest::addColumn<QString>("userName");
        QTest::addColumn<bool>("supported");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<int>("boxType"); // 0: no box
        QTest::addColumn<QStringList>("commands");
        const QStringList none;
        const QStringList open{u"openWindow guestToFacebookWindow"_s};
        QTest::newRow("a guest, consent") << u"guest_12"_s << true << true << u"ok"_s << 0 << open;
        QTest::newRow("bestguest, consent") << u"bestguest"_s << true << true << u"ok"_s << 0 << open;
        QTest::newRow("cancelled") << u"guest_12"_s << true << false << QString() << 0 << none;
        // The box type is one higher than the error number: error 2 gives type 3 and error 1 gives
        // type 2. Type 1 is for a device without the sign-in.
        QTest::newRow("error 2") << u"guest_12"_s << true << true << u"error 2"_s << 3 << none;
        QTest::newRow("error 1") << u"guest_12"_s << true << true << u"error 1"_s << 2 << none;
        QTest::newRow("unsupported") << u"guest_12"_s << false << false << QString() << 1 << none;
    }
    void transferStart() {
        QFETCH(QString, userName);
        QFETCH(bool, supported);
        QFETCH(bool, signedIn);
        QFETCH(QString, answer);
        QFETCH(int, boxType);
        QFETCH(QStringList, commands);
        Fixture f;
        f.social.supported = supported;
        app::Session::userName = userName;
        auto* screen = f.show(new login::SettingsWindow);
        shot::Commands sent(screen);
        // Both start-up requests are answered first, so their busy indicator cannot disturb the
        // check on it further down.
        f.web.answer(f.last(u"countryxml"_s), COUNTRIES);
        f.web.answer(f.last(u"push-notification-status"_s), u"status 1"_s);
        screen->guestToFacebook();
        if (supported) {
            QCOMPARE(f.social.calls.count(u"init 000000000000000"_s), 1);
            // The flag is set while the sign-in is under way and must be cleared however it ends,
            // after a cancel as well as after the profile has arrived.
            QVERIFY(app::Session::facebookLogin);
            // Logging in and delivering the profile are two steps. After a cancel there is no
            // profile to deliver.
            f.social.finishLogIn(signedIn);
            if (signedIn)
                f.social.deliverMe({{u"id"_s, u"7"_s}, {u"name"_s, u"M"_s}, {u"email"_s, u"m@x.y"_s}});
            QVERIFY(!app::Session::facebookLogin);
        }
        const int check = f.last(u"check-facebook-for-account-transfer"_s);
        // The service is asked just when the sign-in succeeded. A cancelled or unsupported one
        // sends no request and leaves the index negative.
        QCOMPARE(check >= 0, signedIn);
        if (check >= 0) {
            QCOMPARE(field(f.request(check), u"accessToken"_s), u"token"_s);
            QVERIFY(!f.busy.isVisible());
            f.web.answer(check, answer);
        }
        QCOMPARE(sent.sent, commands);
        login::GuestToFacebookError* box = screen->errorWindow();
        // The box is created when it is first needed, so without an error the pointer stays null.
        QCOMPARE(box != nullptr, boxType != 0);
        if (box) {
            QVERIFY(box->isVisible());
            QCOMPARE(box->message()->text(),
                     util::Lang::getLang(u"guest_to_facebook_error_"_s + QString::number(boxType)));
            if (boxType == 3)
                f.stage.save(u"account_settings_transfer_refused"_s);
        }
    }

    // One box, made at the first error and shown again with the next type.
    void errorBoxIsReused() {
        Fixture f;
        auto* screen = f.show(new login::SettingsWindow);
        screen->showErrorWindow(2);
        login::GuestToFacebookError* box = screen->errorWindow();
        QCOMPARE(box->pos(), login::SettingsWindow::ERROR_BOX_POS);
        // OK hides the box and does not delete it, which is why the pointer may be compared with
        // the one returned later.
        f.stage.click(box->okButton()->mapToScene(QPointF(30, 20)));
        QVERIFY(!box->isVisible());
        util::Lang::populateLang(util::Lang::RO_LANG);
        // The text is looked up at every showing, so the reused box follows both the new type and
        // the language switched in between.
        screen->showErrorWindow(3);
        QCOMPARE(screen->errorWindow(), box);
        QVERIFY(box->isVisible());
        QCOMPARE(box->message()->text(), u"Acest cont de Facebook exista deja!"_s);
        // English has to be back before transferRefusals_data runs: a data function is called
        // before the fixtures of its rows, and that one reads its expected texts from the
        // catalogue.
        util::Lang::populateLang(util::Lang::EN_LANG);
    }

    void transferForm_data() {
        QTest::addColumn<QString>("socialEmail");
        QTest::addColumn<bool>("editable");
        // A known address locks the field and a missing one leaves it open for typing, unlike on
        // the registration form, where it stays closed either way.
        QTest::newRow("with an address") << u"maria@example.invalid"_s << false;
        QTest::newRow("without") << QString() << true;
    }
    void transferForm() {
        QFETCH(QString, socialEmail);
        QFETCH(bool, editable);
        Fixture f;
        app::Session::cid = u"c0ffee"_s;
        app::Session::userName = u"guest_12"_s;
        // Without an address the key is missing from the map altogether, not present with an empty
        // value.
        QVariantMap me{{u"id"_s, u"7"_s}, {u"name"_s, u"Maria"_s}};
        if (!socialEmail.isEmpty())
            me.insert(u"email"_s, socialEmail);
        // The profile must be in the session before the window is built, because the checks that
        // follow directly expect the address to be in the field already.
        app::Session::facebook_user = me;
        auto* form = f.show(new login::GuestToFacebookWindow);
        shot::Commands commands(form);
        // This form has no country to choose, so building it sends nothing.
        QCOMPARE(f.web.requests.size(), 0);
        QCOMPARE(form->emailInput()->isEnabled(), editable);
        QCOMPARE(form->emailInput()->text(), socialEmail);
        QVERIFY(!form->registerButton()->isEnabled());

        form->userNameInput()->setText(u"maria_m"_s);
        form->nameCheck()->check();
        f.web.answer(f.last(u"check-username"_s), u"ok"_s);
        QVERIFY(form->registerButton()->isEnabled());
        if (!editable)
            f.stage.save(u"account_transfer"_s);
        form->onRegisterClick();
        const int convert = f.last(u"convert-guest-to-facebook"_s);
        QCOMPARE(field(f.request(convert), u"regEmail"_s), socialEmail);
        QCOMPARE(field(f.request(convert), u"regUsername"_s), u"maria_m"_s);
        // The request names both accounts: the guest from the session and the new name from the
        // field.
        QCOMPARE(field(f.request(convert), u"guestName"_s), u"guest_12"_s);
        QCOMPARE(field(f.request(convert), u"accessToken"_s), u"token"_s);
        QCOMPARE(field(f.request(convert), u"gameId"_s), u"15"_s);
        // The answer is a bare ok without an id, so the id in the command can come only from the
        // session.
        f.web.answer(convert, u"ok"_s);
        // The customer id stays; only the name changes.
        QCOMPARE(commands.sent, QStringList{u"openWindow roomListWindow c0ffee maria_m"_s});

        form->onReturnClick();
        QCOMPARE(commands.sent.last(), u"closeWindow guestToFacebookWindow"_s);
        QCOMPARE(f.social.logOuts, 1);
    }

    void transferRefusals_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("shown");
        // The texts are found by the answer's number, not by its order: 2 leads to a text shared
        // with the registration form and 7 to one of the transfer's own.
        QTest::newRow("error 2") << u"error 2"_s << util::Lang::getLang(u"registration_error_1"_s);
        QTest::newRow("error 7") << u"error 7"_s << util::Lang::getLang(u"guest_to_facebook_error_4"_s);
        // The whole answer has to match. A test on its beginning would take error 10 for error 1;
        // having no text of its own, it is shown as received.
        QTest::newRow("error 10") << u"error 10"_s << u"error 10"_s;
        QTest::newRow("markup as text") << u"<b>error</b> 3"_s << u"<b>error</b> 3"_s;
    }
    void transferRefusals() {
        QFETCH(QString, answer);
        QFETCH(QString, shown);
        Fixture f;
        auto* form = f.show(new login::GuestToFacebookWindow);
        shot::Commands commands(form);
        form->userNameInput()->setText(u"maria_m"_s);
        // No name check was made before. The slot sends the request all the same, because the name
        // is not empty.
        form->onRegisterClick();
        // The address typed into the open field is sent, also an empty one.
        QCOMPARE(field(f.request(f.last(u"convert-guest-to-facebook"_s)), u"regEmail"_s), QString());
        f.web.answer(f.last(u"convert-guest-to-facebook"_s), answer);
        QCOMPARE(form->errorText()->text(), shown);
        // Answers without a text of their own go straight to the label, so it must be in plain
        // text mode, or the tags in the last row would be interpreted instead of shown.
        QVERIFY(!form->errorText()->isHtml());
        QVERIFY(commands.sent.isEmpty());
        if (answer == u"error 7"_s)
            f.stage.save(u"account_transfer_refused"_s);
    }
};

// Creates the application object and runs the slots in the order of their declaration, which the
// tests that restore the language count on.
QTEST_MAIN(TestAccountForms)
#include "tst_accountforms.moc"
