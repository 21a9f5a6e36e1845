// The parameter list shared by the argument parser and the Executive's parameter store.
//
// Slots are addressed from 0 to size() - 1. A slot holds a text or nothing (unset). A list that
// has entries keeps slot 0 unset and its entries in slots 1..n; a list with no entries has no
// slots at all (size 0), which is distinct from a list holding only an unset slot 0 (size 1).
#pragma once

#include <QString>
#include <optional>
#include <vector>

using ParameterSlot = std::optional<QString>;
using ParameterList = std::vector<ParameterSlot>;
