# travessol_tests(<target> SOURCES <files...> LIBS <libraries...>)
# One GoogleTest executable per folder; every test runs with TZ fixed so
# local-time conversions do not depend on the machine, and a scripted
# user's failures fail the running test.
function(travessol_tests target)
  if(NOT TRAVESSOL_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/platform/mfc/tests/FalhaNoTeste.cpp)
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${target}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "TZ=America/Sao_Paulo")
endfunction()
