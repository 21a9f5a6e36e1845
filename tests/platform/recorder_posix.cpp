// Stand-in for a browser, for the suites and the end-to-end runs: records the arguments it was
// started with, so that the tests see what arrived. The record goes to the end of the file named
// by ORVANE_RECORD_FILE (inherited, like the whole environment), so that a second start shows as
// a second record; each field ends with a NUL: the argument count, the arguments, then whether it
// leads a session of its own ("own session") or not. The environment it was given goes to the end
// of the same name with ".environment" added, one NUL-ended entry a variable and an empty entry
// after each start's, written before the record so that a test that sees the record finds it.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

extern char** environ;

namespace {

// The file with `text` added is written beside and renamed into place, so that a waiting test
// never reads half a record.
bool append(const std::string& target, const std::string& text) {
    const std::string part = target + ".part";
    {
        std::ifstream earlier(target, std::ios::binary);
        std::ofstream out(part, std::ios::binary);
        if (earlier)
            out << earlier.rdbuf();
        out << text;
        if (!out.flush())
            return false;
    }
    return std::rename(part.c_str(), target.c_str()) == 0;
}

} // namespace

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
    std::string environment;
    for (char** entry = environ; *entry; ++entry) {
        environment += *entry;
        environment.push_back('\0');
    }
    environment.push_back('\0');
    if (!append(std::string(target) + ".environment", environment))
        return 3;
    return append(target, record) ? 0 : 4;
}
