// Windows browsers read the launcher's folder where it is, and are started as configured.
#include "core/browseraccess.h"

BrowserAccess browserAccess(const QString& browser, const QString& folder) {
    return {browser, folder};
}
