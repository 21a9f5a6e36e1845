// Prints the folder and the base name the platform layer gives for this program, each ended by a
// NUL, so that a suite can see what the launcher would learn from wherever it was copied to.
#include "platform/platform.h"

#include <cstdio>
#include <string>

int main() {
    const std::string answer =
        platform::executableDirectory() + '\0' + platform::executableBaseName() + '\0';
    return std::fwrite(answer.data(), 1, answer.size(), stdout) == answer.size() ? 0 : 1;
}
