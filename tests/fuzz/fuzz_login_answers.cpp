// The log-in screen's web answers: the password answer, the guest answer (a ciphered word) and the
// confirm-guest / check-facebook account answers, and the other-games box. Invariants: a sign-in always
// has a customer id without blanks; an account has an id and a name that can travel in the shell command
// as two words; the box's numbers stay within their bounds and its addresses are http(s).
#include "FuzzSupport.h"
#include "login/LoginAnswers.h"
#include "protocol/Cipher.h"
#include "util/RemotePicture.h"
#include "util/Util.h"

#include <QUrl>

using namespace login;

namespace {

bool oneWord(const QString& text) {
    return !text.isEmpty() && std::none_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); });
}

bool httpAddress(const QString& address) {
    const QUrl url(address);
    return (url.scheme() == u"http" || url.scheme() == u"https") && !url.host().isEmpty();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::application(); // the guest cipher key comes from the build settings
    const QString answer = fuzz::text(data, size);

    const PasswordAnswer password = readPasswordAnswer(answer);
    if (password.kind == PasswordAnswer::Kind::SignedIn) {
        FUZZ_CHECK(oneWord(password.cid));
        FUZZ_CHECK(!answer.contains(QLatin1String("error")));
    } else {
        FUZZ_CHECK(password.cid.isEmpty());
    }
    if (password.kind == PasswordAnswer::Kind::CaptchaRequired)
        FUZZ_CHECK(answer == QLatin1String("error=2"));

    for (const QString& element : {QStringLiteral("userName"), QStringLiteral("username")}) {
        if (const auto account = readAccountAnswer(answer, element)) {
            FUZZ_CHECK(oneWord(account->cid));
            FUZZ_CHECK(!account->userName.isEmpty() && !account->userName.front().isSpace());
        }
    }

    // The guest answer: deciphered with the build's key, or "false".
    const QString word = util::Util::decrypt(answer);
    if (word != protocol::Cipher::FAILED)
        FUZZ_CHECK(answer.size() == protocol::Cipher::BODY_START + 2 * word.size());

    const OtherGames box = readOtherGames(answer);
    FUZZ_CHECK(box.texts.size() <= MAX_ELEMENTS && box.pictures.size() <= MAX_ELEMENTS);
    for (const OtherGamesText& t : box.texts) {
        FUZZ_CHECK(std::abs(t.box.x()) <= MAX_POSITION && std::abs(t.box.y()) <= MAX_POSITION);
        FUZZ_CHECK(t.box.width() >= 0 && t.box.width() <= MAX_SIZE);
        FUZZ_CHECK(t.box.height() >= 0 && t.box.height() <= MAX_SIZE);
        FUZZ_CHECK(t.size >= MIN_FONT && t.size <= MAX_FONT);
        FUZZ_CHECK(t.color.isValid());
    }
    for (const OtherGamesPicture& p : box.pictures) {
        FUZZ_CHECK(std::abs(p.pos.x()) <= MAX_POSITION && std::abs(p.pos.y()) <= MAX_POSITION);
        FUZZ_CHECK(httpAddress(p.address) && util::RemotePicture::isAllowedAddress(p.address));
        FUZZ_CHECK(p.link.isEmpty() || util::RemotePicture::isAllowedAddress(p.link));
    }
    return 0;
}
