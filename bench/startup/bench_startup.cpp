// Start-up benchmark: time from process start to the main window's first
// frame, and peak memory, for the station and for a minimal Qt Quick program
// loading the same QML modules, measured alternately in one run.
//
//   bench_startup <station> <minimal> [runs]
#include <algorithm>
#include <climits>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Sample {
    double ms = -1;
    long peakKiB = -1;
};

Sample runOnce(const std::string &program, const std::string &workDir)
{
    int out[2];
    if (pipe(out) != 0)
        return {};
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        const int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, STDERR_FILENO);
        close(out[0]);
        if (chdir(workDir.c_str()) != 0)
            _exit(127);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        setenv("QT_QUICK_BACKEND", "software", 1);
        setenv("TARVEX_EXIT_AFTER_FIRST_FRAME", "1", 1);
        execl(program.c_str(), program.c_str(), static_cast<char *>(nullptr));
        _exit(127);
    }
    close(out[1]);
    Sample s;
    std::string seen;
    char buf[256];
    ssize_t n;
    while ((n = read(out[0], buf, sizeof buf)) > 0) {
        seen.append(buf, size_t(n));
        if (s.ms < 0 && seen.find("first-frame") != std::string::npos)
            s.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    s.peakKiB = usage.ru_maxrss;
    return s;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <station> <minimal> [runs]\n", argv[0]);
        return 2;
    }
    const int runs = argc > 3 ? std::atoi(argv[3]) : 9;
    // The children start in a temporary folder: name both programs absolutely.
    char minimalPath[PATH_MAX];
    if (!realpath(argv[2], minimalPath)) {
        std::fprintf(stderr, "cannot find %s\n", argv[2]);
        return 1;
    }
    const std::string minimal = minimalPath;
    char dirTemplate[] = "/tmp/tarvex-bench-XXXXXX";
    const char *dir = mkdtemp(dirTemplate);
    if (!dir)
        return 1;
    // The station runs alone in a fresh folder: no updater beside it, no settings.
    const std::string station = std::string(dir) + "/Tarvex";
    if (std::system(("cp '" + std::string(argv[1]) + "' '" + station + "'").c_str()) != 0)
        return 1;

    std::vector<double> tStation, tMinimal, mStation, mMinimal;
    runOnce(station, dir);   // warm the caches once for both
    runOnce(minimal, dir);
    for (int i = 0; i < runs; ++i) {
        std::remove((std::string(dir) + "/setting.data").c_str());
        const Sample a = runOnce(station, dir);
        const Sample b = runOnce(minimal, dir);
        if (a.ms < 0 || b.ms < 0) {
            std::fprintf(stderr, "%s did not report its first frame\n", a.ms < 0 ? station.c_str() : minimal.c_str());
            return 1;
        }
        tStation.push_back(a.ms);
        tMinimal.push_back(b.ms);
        mStation.push_back(double(a.peakKiB));
        mMinimal.push_back(double(b.peakKiB));
    }
    const double ts = median(tStation), tm = median(tMinimal);
    const double ms = median(mStation), mm = median(mMinimal);
    std::printf("runs: %d (medians)\n", runs);
    std::printf("first frame: station %.1f ms, minimal %.1f ms, ratio %.2f (target <= 1.30)\n", ts, tm, ts / tm);
    std::printf("peak memory: station %.0f KiB, minimal %.0f KiB, ratio %.2f (target <= 1.30)\n", ms, mm, ms / mm);
    std::system(("rm -rf '" + std::string(dir) + "'").c_str());
    return 0;
}
