# Every third-party library comes from Debian's packages (tools/bootstrap installs them).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(glm REQUIRED CONFIG)
find_package(nlohmann_json 3.11 REQUIRED)
find_package(SQLite3 REQUIRED)
if(BACKHAUL_TESTS)
  find_package(GTest REQUIRED)
  include(GoogleTest)
endif()
if(BACKHAUL_BENCH)
  find_package(benchmark REQUIRED)
endif()
# Bullet's CONFIG file carries broken relative include paths on Debian: use the find module, and
# wrap it in a target whose headers count as system headers (they do not pass our warnings).
find_package(Bullet REQUIRED)
if(NOT TARGET Bullet::Bullet)
  add_library(Bullet::Bullet INTERFACE IMPORTED)
  set_target_properties(Bullet::Bullet PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${BULLET_INCLUDE_DIRS}"
    INTERFACE_LINK_LIBRARIES "${BULLET_LIBRARIES}")
endif()
# Window, GL, sound and fonts. GL functions come through libepoxy, which serves GL 3.3 and GLES 3
# alike; Debian's libstb.so carries the stb implementations, so nobody defines *_IMPLEMENTATION.
find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
