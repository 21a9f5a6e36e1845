// The Executive's own way of centring a window, for callers that want the position unrounded.
#include "launcher/executive.h"

#include "windows/centering.h"

void Executive::CenterForm(QWidget& rForm) const {
    centerKeepingHalfTwip(rForm);
}
