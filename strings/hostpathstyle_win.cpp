// Paths on Windows: "\" separates their parts and a drive name ends in ":".
#include "strings/stringsection.h"

StringSection::PathStyle StringSection::hostPathStyle() {
    return PathStyle::Windows;
}
