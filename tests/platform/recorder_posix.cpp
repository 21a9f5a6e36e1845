// Stand-in for a browser, for the suites and the end-to-end runs: records the arguments it was
// started with, so that the tests see what arrived. The record goes to the end of the file named
// by ORVANE_RECORD_FILE (the environment is inherited, the command line is what is under test),
// so that a second start shows as a second record; each field ends with a NUL: the argument
// count, the arguments, then whether it leads a session of its own ("own session") or not.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

int main(int argc, char** argv) {
    const char* target = std::getenv("ORVANE_RECORD_FILE");
    if (!target || !*target)
        return 2;
    std::string record = std::to_string(argc - 1);
    record.push_back('\0');
    for (int i = 1; i < argc; ++i) {
        record += argv[i];
        record.push_back('\0');
    }
    record += getsid(0) == getpid() ? "own session" : "shared session";
    record.push_back('\0');
    // The file with the record added is written beside and renamed into place, so that a waiting
    // test never reads half a record.
    const std::string part = std::string(target) + ".part";
    {
        std::ifstream earlier(target, std::ios::binary);
        std::ofstream out(part, std::ios::binary);
        if (earlier)
            out << earlier.rdbuf();
        out << record;
        if (!out.flush())
            return 3;
    }
    return std::rename(part.c_str(), target) == 0 ? 0 : 4;
}
