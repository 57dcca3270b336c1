# Shared settings of every target: warnings, Qt defines, sanitizers, precompiled Qt headers.

set(CORVALTO_WARNINGS -Wall -Wextra -Wshadow -Wsuggest-override -Wformat=2)

function(corvalto_setup_target target)
  target_compile_options(${target} PRIVATE ${CORVALTO_WARNINGS})
  if(CORVALTO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  target_compile_definitions(${target} PRIVATE QT_NO_CAST_TO_ASCII QT_USE_QSTRINGBUILDER)
  if(CORVALTO_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
                                             -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

# corvalto_add_library(name folder [LIBS ...]): a static library of every source in the folder.
function(corvalto_add_library name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  # A subsystem may keep its parts in subfolders (src/invoicing/client/...): one library all the same.
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
                                              ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  add_library(${name} STATIC ${sources})
  corvalto_setup_target(${name})
  corvalto_refresh_moc(${name} "${sources}")
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  corvalto_precompile(${name})
endfunction()

# When the folder's list of sources changed since the last configure (a file added or removed), moc
# runs again over the target: otherwise a header added to an existing build folder gets no moc file
# until a clean configure.
function(corvalto_refresh_moc target sources)
  string(SHA1 hash "${sources}")
  set(record ${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.sha1)
  if(EXISTS ${record})
    file(READ ${record} previous)
    if(NOT previous STREQUAL hash)
      file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
    endif()
  endif()
  file(WRITE ${record} ${hash})
endfunction()

# Precompiled Qt headers keep the test and debug builds short. GCC 12 crashes on some sources compiled
# against the precompiled header at -O3, so the optimised build goes without it.
function(corvalto_precompile target)
  if(NOT CMAKE_BUILD_TYPE STREQUAL "Release")
    target_precompile_headers(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch.h)
  endif()
endfunction()

# corvalto_add_test(name [LIBS ...]): one GoogleTest executable of every source in the folder.
function(corvalto_add_test name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_executable(${name} ${sources})
  corvalto_refresh_moc(${name} "${sources}")
  corvalto_setup_target(${name})
  target_link_libraries(${name} PRIVATE corvalto_testmain ${ARG_LIBS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
  corvalto_precompile(${name})
  # Listing the tests of a large executable built with the sanitizers takes seconds on a busy machine.
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 120
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# corvalto_add_display_test(target filter): the tests of `target` that `filter` names run once more on
# an X display of their own (Xvfb), for what only a real display has: the selection a middle-click
# pastes. There they fail, rather than skip, without it. They run one at a time: two servers started
# together may take the same display number.
function(corvalto_add_display_test target filter)
  add_test(NAME ${target}.OnADisplay
           COMMAND xvfb-run -a -s "-screen 0 1366x768x24" $<TARGET_FILE:${target}> --gtest_filter=${filter})
  set_tests_properties(${target}.OnADisplay PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=xcb;CORVALTO_ON_A_DISPLAY=1"
                                                       RESOURCE_LOCK x_display)
endfunction()
