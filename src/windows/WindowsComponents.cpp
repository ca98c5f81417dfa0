#include "windows/WindowsComponents.h"
#include "platform/resources/ComponentRegistry.h"

void RegisterWindowsComponents() {}
