// libFuzzer target: arbitrary bytes through the station's receive path
// (receive buffer, its bound, the framing and every reply handler).
#include "core/appcontext.h"
#include "loopbackchannel.h"

#include <QCoreApplication>

#include <cstddef>
#include <cstdint>

namespace {
void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

LoopbackChannel *link()
{
    static LoopbackChannel *channel = [] {
        static int argc = 1;
        static char name[] = "fuzz_analyzedata";
        static char *argv[] = {name, nullptr};
        static QCoreApplication app(argc, argv);
        qInstallMessageHandler(quiet);
        auto *c = new LoopbackChannel;
        AppContext::Instance().attachChannel(c);
        return c;
    }();
    return channel;
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    LoopbackChannel *channel = link();
    channel->feed(QByteArray(reinterpret_cast<const char *>(data), int(size)));
    channel->writes.clear();
    return 0;
}
