// Paths on POSIX hosts: "/" separates their parts.
#include "strings/stringsection.h"

StringSection::PathStyle StringSection::hostPathStyle() {
    return PathStyle::Posix;
}
