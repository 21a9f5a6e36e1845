// Paths on POSIX hosts: "/" separates their parts.
#include "stringsection.h"

StringSection::PathStyle StringSection::hostPathStyle() {
    return PathStyle::Posix;
}
