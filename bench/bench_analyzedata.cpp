// Reply parser throughput: lines per second for short lines and for 36-output
// routing lines, and how the cost grows with the size of one burst.
#include "core/appcontext.h"
#include "protocol/commandadapter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <benchmark/benchmark.h>

namespace {

void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

QByteArray burst(const QByteArray &line, int count)
{
    QByteArray b;
    b.reserve((line.size() + 2) * count);
    for (int i = 0; i < count; ++i)
        b += line + "\r\n";
    return b;
}

// A 36-output routing report; `variant` rotates which input feeds which output.
QByteArray swsLine(int variant = 0)
{
    QByteArray l("SWS");
    for (int k = 1; k <= 36; ++k)
        l += ' ' + QByteArray::number((k * 7 + variant) % 36 + 1);
    return l;
}

// Parses `data` (state.range(0) lines) once per iteration and reports lines per second.
void parseLines(benchmark::State &state, const QByteArray &data)
{
    CommandAdapter parser;
    const int lines = int(state.range(0));
    for (auto _ : state) {
        QByteArray buffer = data;
        parser.AnalyzeData(buffer);
        benchmark::DoNotOptimize(buffer);
    }
    state.counters["lines/s"] = benchmark::Counter(double(lines) * double(state.iterations()),
                                                   benchmark::Counter::kIsRate);
}

void parseBurst(benchmark::State &state, const QByteArray &line)
{
    parseLines(state, burst(line, int(state.range(0))));
}

void BM_ShortLines(benchmark::State &state) { parseBurst(state, "IP 10.0.0.1"); }
// The same report again and again, as the device sends it after each change and query.
void BM_Sws36Lines(benchmark::State &state) { parseBurst(state, swsLine()); }

// As the device reports after each SW command: one output rerouted per report.
void BM_Sws36OneChangePerLine(benchmark::State &state)
{
    QList<int> inputs;
    for (int k = 1; k <= 36; ++k)
        inputs << k;
    QRandomGenerator rng(7);
    QByteArray data;
    for (int i = 0; i < int(state.range(0)); ++i) {
        inputs[int(rng.bounded(36))] = int(rng.bounded(36)) + 1;
        QByteArray line("SWS");
        for (int in : qAsConst(inputs))
            line += ' ' + QByteArray::number(in);
        data += line + "\r\n";
    }
    parseLines(state, data);
}

// Every report routes all outputs anew, never as before: nothing can be reused.
void BM_Sws36NewRoutingEveryLine(benchmark::State &state)
{
    QRandomGenerator rng(11);
    QByteArray data;
    for (int i = 0; i < int(state.range(0)); ++i) {
        QByteArray line("SWS");
        for (int k = 0; k < 36; ++k)
            line += ' ' + QByteArray::number(int(rng.bounded(36)) + 1);
        data += line + "\r\n";
    }
    parseLines(state, data);
}

BENCHMARK(BM_ShortLines)->Arg(1000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sws36Lines)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sws36OneChangePerLine)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sws36NewRoutingEveryLine)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// One burst of 200,000 lines against one of 100,000: about 2 when the cost is
// linear, about 4 when every line is removed from the front of the buffer.
void BM_GrowthRatio(benchmark::State &state)
{
    CommandAdapter parser;
    const QByteArray small = burst("IP 10.0.0.1", 100000);
    const QByteArray large = burst("IP 10.0.0.1", 200000);
    double ratio = 0;
    for (auto _ : state) {
        QElapsedTimer t;
        QByteArray a = small;
        t.start();
        parser.AnalyzeData(a);
        const qint64 smallNs = t.nsecsElapsed();
        QByteArray b = large;
        t.restart();
        parser.AnalyzeData(b);
        ratio = double(t.nsecsElapsed()) / double(qMax<qint64>(1, smallNs));
    }
    state.counters["t200k/t100k"] = ratio;
}
BENCHMARK(BM_GrowthRatio)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The debug log is a development aid; the benchmark measures the parser.
    qInstallMessageHandler(quiet);
    AppContext::Instance();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
