// Paths on Windows: "\" separates their parts and a drive name ends in ":".
#include "stringsection.h"

StringSection::PathStyle StringSection::hostPathStyle() {
    return PathStyle::Windows;
}
