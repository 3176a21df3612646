#include "lectorelresources.h"

#include <QtCore/qglobal.h>

// Q_INIT_RESOURCE must stand outside any namespace.
void initLectorelResources() { Q_INIT_RESOURCE(lectorel); }
