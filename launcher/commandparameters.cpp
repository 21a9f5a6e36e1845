// The Executive's store for a parsed parameter list.
#include "launcher/executive.h"

void Executive::CommandParameters(const ParameterList& rArray) {
    mCommandParameters.clear();
    // A list without any slot has no upper bound to walk to.
    if (rArray.empty())
        throw RuntimeError(RuntimeError::SubscriptOutOfRange);
    // Slot 0 is never copied; a list whose upper bound is below 1 leaves the store empty.
    if (rArray.size() < 2)
        return;
    mCommandParameters.assign(rArray.begin(), rArray.end());
    mCommandParameters.front().reset();
}

ParameterList Executive::GetCommandParameters() const {
    return mCommandParameters;
}

ParameterSlot Executive::GetCommandParameter(qint16 rindex) const {
    if (rindex < 0 || static_cast<std::size_t>(rindex) >= mCommandParameters.size())
        throw RuntimeError(RuntimeError::SubscriptOutOfRange);
    return mCommandParameters[static_cast<std::size_t>(rindex)];
}
