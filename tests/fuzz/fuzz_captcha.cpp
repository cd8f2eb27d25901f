// The captcha picture (and every picture a screen loads by address): the bytes of the answer, through
// the picture node the log-in screen shows, from a web service of our own that answers at once.
// Invariants: the node either shows a picture no larger than its bound or reports a failure, and is
// never left loading.
#include "FuzzSupport.h"
#include "platform/HttpClient.h"
#include "util/RemotePicture.h"

#include <QCoreApplication>

namespace {

// Answers every bytes request with the input; text requests fail.
class BytesService : public platform::HttpClient {
public:
    QByteArray bytes;
    int asked = 0;
    void send(const platform::HttpRequest&, QObject*, AnswerHandler, ErrorHandler onError) override {
        if (onError)
            onError();
    }
    void sendForBytes(const platform::HttpRequest&, qint64 maxBytes, QObject*, BytesHandler onBytes,
                      ErrorHandler onError) override {
        ++asked;
        if (bytes.size() > maxBytes) {
            if (onError)
                onError();
        } else if (onBytes) {
            onBytes(bytes);
        }
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::application();
    BytesService service;
    service.bytes = QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
    platform::HttpClient::ScopedInstance installed(&service);

    util::RemotePicture picture;
    int loaded = 0;
    int failed = 0;
    QObject::connect(&picture, &util::RemotePicture::loaded, [&] { ++loaded; });
    QObject::connect(&picture, &util::RemotePicture::failed, [&] { ++failed; });
    FUZZ_CHECK(picture.load(QStringLiteral("http://127.0.0.1/mobile/request-captcha?email=a")));
    FUZZ_CHECK(service.asked == 1);
    FUZZ_CHECK(loaded + failed == 1);
    FUZZ_CHECK(!picture.isLoading());
    const QSize shown = picture.pictureSize();
    if (loaded) {
        FUZZ_CHECK(!shown.isEmpty());
        FUZZ_CHECK(shown.width() <= util::RemotePicture::MAX_SIDE &&
                   shown.height() <= util::RemotePicture::MAX_SIDE);
    } else {
        FUZZ_CHECK(shown.isEmpty());
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
