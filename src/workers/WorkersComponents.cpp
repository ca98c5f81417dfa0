#include "workers/WorkersComponents.h"
#include "platform/resources/ComponentRegistry.h"

void RegisterWorkersComponents() {}
