# Third-party libraries, all from Debian 12 packages (see scripts/install-deps.sh).
find_package(PkgConfig REQUIRED)
find_package(nlohmann_json 3.11 REQUIRED)
find_package(boost_url 1.81 REQUIRED CONFIG)
pkg_check_modules(ICU REQUIRED IMPORTED_TARGET icu-uc icu-i18n)

if(NOT FW_CORE_ONLY)
  set(CMAKE_AUTOMOC ON)
  set(CMAKE_AUTORCC ON)
  find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets DBus Network Svg Test)
  pkg_check_modules(GIO REQUIRED IMPORTED_TARGET gio-2.0 gio-unix-2.0)
  pkg_check_modules(XCB REQUIRED IMPORTED_TARGET xcb)
  # The front program's bus client, linked statically.
  pkg_check_modules(DBUS1 REQUIRED dbus-1)
  find_library(FW_DBUS1_STATIC NAMES libdbus-1.a HINTS ${DBUS1_LIBRARY_DIRS} REQUIRED)
  find_package(Threads REQUIRED)
endif()

if(FW_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(FW_BUILD_BENCHMARKS)
  find_package(benchmark REQUIRED)
endif()
