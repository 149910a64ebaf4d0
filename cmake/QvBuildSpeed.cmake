# Build time: most of each file's compile time is spent parsing the same Qt
# and GoogleTest headers. Three precompiled headers, each compiled once, serve
# every target of their kind (Qt Core, Qt Widgets, tests), and the libraries
# and test programs compile as unity builds (their files joined a few at a
# time). Included from the top CMakeLists before any target is defined;
# qv_apply_build_speed() at its end applies it to every target.
# QV_FAST_BUILD=OFF turns it all off, for instance to check that each file
# includes what it uses.
option(QV_FAST_BUILD "Shared precompiled headers, and unity builds" ON)
option(QV_UNITY "Compile libraries and test programs as unity builds" ON)
set(QV_UNITY_BATCH 8 CACHE STRING "Files joined into one unity file")

# Qt Core only: the layers below any widget must never see a widget header.
set(QV_PCH_CORE <QByteArray> <QFile> <QObject> <QString> <QStringList> <QTimer> <QVariant>
    <algorithm> <array> <cstdint> <functional> <map> <memory> <optional> <span> <string> <vector>)
set(QV_PCH_WIDGETS ${QV_PCH_CORE} <QApplication> <QImage> <QPainter> <QWidget>)
set(QV_PCH_TESTS ${QV_PCH_WIDGETS} <gtest/gtest.h> <QTemporaryDir> <QtTest/QTest>)

# A precompiled header is only used by a compile that defines every macro it
# was built with (GCC silently falls back to parsing otherwise), so each one
# belongs to a small target that links no more than any of its users does
# (a user may define more macros, never fewer). -Winvalid-pch makes a silent fallback an error.
set(QV_PCH_OWNER_SOURCE ${CMAKE_BINARY_DIR}/qv_pch_owner.cpp)
file(CONFIGURE OUTPUT ${QV_PCH_OWNER_SOURCE} CONTENT "// The precompiled header's own compile.\n")
function(qv_pch_owner name headers)
  if(NOT QV_FAST_BUILD)
    return()
  endif()
  add_library(${name} OBJECT ${QV_PCH_OWNER_SOURCE})
  target_link_libraries(${name} PRIVATE ${ARGN})
  target_precompile_headers(${name} PRIVATE ${${headers}})
  set_target_properties(${name} PROPERTIES AUTOMOC OFF)
endfunction()
# The tests' owner lives in tests/: Qt Test defines the folder of the target
# that compiles it, which must be the test programs' own.
qv_pch_owner(qv_pch_core QV_PCH_CORE Qt6::Core)
qv_pch_owner(qv_pch_widgets QV_PCH_WIDGETS Qt6::Widgets)

function(qv_reuse_pch owner)
  foreach(target IN LISTS ARGN)
    if(TARGET ${target})
      target_precompile_headers(${target} REUSE_FROM ${owner})
      target_compile_options(${target} PRIVATE -Winvalid-pch)
    endif()
  endforeach()
endfunction()

# Unity builds join files; a file-scope helper (anonymous namespace or
# static) must therefore have a name no other file of its target uses.
function(qv_unity)
  if(NOT QV_UNITY)
    return()
  endif()
  foreach(target IN LISTS ARGN)
    if(TARGET ${target})
      set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${QV_UNITY_BATCH})
      # The warning guards headers: a type of an anonymous namespace used as
      # a base in a file included by another. In a unity build every file is
      # such an included file, and its types are as private to it as they
      # were alone.
      if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU") # a GCC warning; clang has no such option
        target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
      endif()
    endif()
  endforeach()
endfunction()

function(qv_apply_build_speed)
  if(NOT QV_FAST_BUILD)
    return()
  endif()
  set(QV_CORE_TARGETS qv_platform qv_hid qv_devices qv_sim qv_appcore qv_text_tables qv_skin_files
      qv_texts quorvexctl skingen)
  set(QV_WIDGET_TARGETS qv_desktop qv_skin qv_pages qv_dialogs qv_shell qv_shell_services skin_viewer)
  qv_reuse_pch(qv_pch_core ${QV_CORE_TARGETS})
  qv_reuse_pch(qv_pch_widgets ${QV_WIDGET_TARGETS})
  qv_unity(${QV_CORE_TARGETS} ${QV_WIDGET_TARGETS})

  # Every test program (one per folder under tests/), and their shared main.
  get_property(qv_test_dirs DIRECTORY ${PROJECT_SOURCE_DIR}/tests PROPERTY BUILDSYSTEM_TARGETS)
  set(qv_tests qv_test_main)
  foreach(target IN LISTS qv_test_dirs)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE" AND target MATCHES "^test_")
      list(APPEND qv_tests ${target})
    endif()
  endforeach()
  qv_reuse_pch(qv_pch_tests ${qv_tests})
  qv_unity(${qv_tests})
endfunction()
