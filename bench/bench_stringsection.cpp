// Timings for the text helpers that run on large input: command-line splitting and settings file
// lookup.
//
// --ini-file=PATH names the settings file for BM_GetIniValue; it is written there (50 MiB, the
// label on its last line) when missing, otherwise a temporary one is written. run-string-bench.sh
// passes a path it keeps, so that later runs skip writing it.
#include "strings/stringsection.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

constexpr qint64 kIniSize = 50LL * 1024 * 1024;
const char* const kIniLabel = "launcherpath";
const char* const kIniValue = R"(C:\Games\Orvane\launcher.exe)";

QString gIniPath;

// "launch arg0, arg1, arg2, ..." cut to length characters.
QString commandLine(qsizetype length) {
    QString text = QStringLiteral("launch");
    for (int i = 0; text.size() < length; ++i)
        text += (i == 0 ? QStringLiteral(" arg") : QStringLiteral(", arg")) + QString::number(i);
    text.truncate(length);
    return text;
}

void runGetArguments(benchmark::State& state) {
    const QString text = commandLine(state.range(0));
    const StringSection s;
    for (auto _ : state) {
        ParameterList args = s.GetArguments(text);
        benchmark::DoNotOptimize(args);
    }
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_GetArguments(benchmark::State& state) {
    runGetArguments(state);
}
BENCHMARK(BM_GetArguments)
    ->Arg(1000)
    ->Arg(8000)
    ->Arg(32765)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

#ifdef __GLIBC__
// The same with freed memory kept by the allocator. A long command line allocates a few hundred
// KiB of argument texts and lists; by default glibc hands the freed heap top back to the kernel
// after each call and the next call faults those pages in again, which on virtual machines can
// cost more than the parsing. Both figures side by side tell the two costs apart.
void BM_GetArguments_HeapKept(benchmark::State& state) {
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    runGetArguments(state);
    mallopt(M_TRIM_THRESHOLD, 128 << 10);
    mallopt(M_MMAP_THRESHOLD, 128 << 10);
}
BENCHMARK(BM_GetArguments_HeapKept)
    ->Arg(1000)
    ->Arg(8000)
    ->Arg(32765)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);
#endif

// A settings file made of sections of typical keys (paths, sizes, names) up to kIniSize, with
// the looked-for key alone on the last line.
bool writeIniFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QByteArray chunk;
    qint64 written = 0;
    for (int section = 0; written < kIniSize; ++section) {
        const QByteArray n = QByteArray::number(section);
        chunk += "[Profile" + n + "]\r\n";
        chunk += "playername=Player " + n + "\r\n";
        chunk += "windowwidth=1024\r\nwindowheight=768\r\nfullscreen=0\r\n";
        chunk += "soundvolume=" + QByteArray::number(section % 100) + "\r\n";
        chunk += "datapath=C:\\Games\\Orvane\\Data\\pack" + n + ".dat\r\n";
        chunk += "savepath=C:\\Users\\Player\\Saved Games\\Orvane\\slot" + n + "\r\n";
        chunk += "lastserver=eu-" + QByteArray::number(section % 7) + ".example.net:27015\r\n";
        if (chunk.size() >= (1 << 20)) {
            written += f.write(chunk);
            chunk.clear();
        }
    }
    chunk += QByteArray(kIniLabel) + "=" + kIniValue + "\r\n";
    return f.write(chunk) == chunk.size() && f.flush();
}

void BM_GetIniValue(benchmark::State& state) {
    // Written here rather than before the benchmarks start: writing it frees megabyte blocks,
    // after which glibc keeps freed memory far longer, and the default-allocator figures of
    // GetArguments would then depend on whether the file already existed.
    if (!QFileInfo::exists(gIniPath) && !writeIniFile(gIniPath)) {
        state.SkipWithError("cannot write the settings file");
        return;
    }
    const StringSection s;
    const QString label = QString::fromLatin1(kIniLabel);
    const QString delimiter = QStringLiteral("=");
    for (auto _ : state) {
        QString value = s.GetIniValue(gIniPath, label, delimiter);
        if (value != QLatin1String(kIniValue)) {
            state.SkipWithError("the settings file does not end with the expected key");
            break;
        }
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(state.iterations() * QFileInfo(gIniPath).size());
}
BENCHMARK(BM_GetIniValue)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    // Take --ini-file out before the benchmark library sees the arguments.
    const char* const flag = "--ini-file=";
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], flag, std::strlen(flag)) == 0)
            gIniPath = QString::fromLocal8Bit(argv[i] + std::strlen(flag));
        else
            argv[kept++] = argv[i];
    }
    argc = kept;

    std::unique_ptr<QTemporaryDir> tempDir;
    if (gIniPath.isEmpty()) {
        tempDir = std::make_unique<QTemporaryDir>();
        gIniPath = tempDir->filePath(QStringLiteral("settings.ini"));
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
