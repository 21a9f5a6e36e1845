// The product icon every window carries, built once from its PNG sizes.
#pragma once

#include <QIcon>

const QIcon& productIcon();
