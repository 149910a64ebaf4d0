# Build time: most of each file's compile time is spent parsing the same Qt
# and GoogleTest headers, so every test program and library compiles them
# once, as a precompiled header, and the test programs are compiled as unity
# builds (their files joined a few at a time). Included from the top
# CMakeLists after every target is defined; QV_FAST_BUILD=OFF turns it off,
# for instance to check that each file includes what it uses.
option(QV_FAST_BUILD "Precompiled headers, and unity builds of the tests" ON)
option(QV_UNITY_TESTS "Compile each test program as a unity build" ON)
if(NOT QV_FAST_BUILD)
  return()
endif()

# Qt Core only: the layers below any widget must never see a widget header.
set(QV_PCH_CORE <QByteArray> <QFile> <QObject> <QString> <QStringList> <QTimer> <QVariant>
    <algorithm> <array> <cstdint> <functional> <map> <memory> <optional> <span> <string> <vector>)
set(QV_PCH_WIDGETS ${QV_PCH_CORE} <QApplication> <QImage> <QPainter> <QWidget>)
set(QV_PCH_TESTS ${QV_PCH_WIDGETS} <gtest/gtest.h> <QTemporaryDir> <QtTest/QTest>)

function(qv_precompile pch_list)
  foreach(target IN LISTS ARGN)
    if(TARGET ${target})
      target_precompile_headers(${target} PRIVATE ${${pch_list}})
    endif()
  endforeach()
endfunction()

# The libraries take them too when asked: a smaller gain, as each library
# has fewer files per header set than a test program.
option(QV_PCH_LIBRARIES "Precompiled headers for the libraries too" OFF)
if(QV_PCH_LIBRARIES)
  qv_precompile(QV_PCH_CORE qv_platform qv_hid qv_devices qv_sim qv_appcore qv_text_tables quorvexctl)
  qv_precompile(QV_PCH_WIDGETS qv_desktop qv_skin qv_pages qv_dialogs qv_shell qv_shell_services qv_texts)
endif()

# The test programs that compile as unity builds. A folder joins the list
# once its files have no two file-scope helpers of the same name (rename one;
# anonymous namespaces do not separate files joined into one).
set(QV_UNITY_TEST_TARGETS test_platform test_skin test_shell
    CACHE STRING "Test programs compiled as unity builds")

# Every test program (one per folder under tests/) gets the precompiled headers.
get_property(qv_test_dirs DIRECTORY ${PROJECT_SOURCE_DIR}/tests PROPERTY BUILDSYSTEM_TARGETS)
foreach(target IN LISTS qv_test_dirs)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE" AND target MATCHES "^test_")
    target_precompile_headers(${target} PRIVATE ${QV_PCH_TESTS})
    if(QV_UNITY_TESTS AND target IN_LIST QV_UNITY_TEST_TARGETS)
      set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 6)
      # The warning guards headers: a type of an anonymous namespace used as a
      # base in a file included by another. In a unity build every test file
      # is such an included file, and its fixtures are as private to it as
      # they were alone.
      if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU") # a GCC warning; clang has no such option
        target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
      endif()
    endif()
  endif()
endforeach()
