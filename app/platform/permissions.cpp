#include "permissions.h"

#include "moc_permissions.cpp"
