// Links one game library with nothing but what its own CMake target depends on: registering its
// components names every component and operation of the folder, so a library that needs a
// higher one (a cycle the linker would hide behind repeated libraries) fails to link here.

#include "platform/content/ComponentRegistry.h"
#include BH_LINK_HEADER

int main() {
    bh::ComponentRegistry registry;
    bh::BH_LINK_REGISTER(registry);
    return registry.names().empty() ? 1 : 0;
}
