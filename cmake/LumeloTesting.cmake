# lumelo_add_test(<name> SOURCES ... LIBS ... [LABELS gui|net|mpv|xcb|dbus ...] [TIMEOUT s] [OWN_MAIN])
#
# One GoogleTest executable whose cases are registered with CTest one by one.
# Without OWN_MAIN it links GoogleTest's main; Qt tests pass OWN_MAIN with a
# main that makes the application object. Tests labelled "gui" run on the
# offscreen Qt platform; "xcb" tests run under a private Xvfb display;
# "dbus" tests get a private session bus (dbus-run-session).
include(GoogleTest)

function(lumelo_add_test name)
  cmake_parse_arguments(T "OWN_MAIN" "TIMEOUT" "SOURCES;LIBS;LABELS" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} lumelo_test_support GTest::gtest GTest::gmock lumelo_options)
  if(NOT T_OWN_MAIN)
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()

  set(env "LC_ALL=C.UTF-8")
  if("gui" IN_LIST T_LABELS)
    list(APPEND env "QT_QPA_PLATFORM=offscreen")
  endif()
  set(wrapper)
  if("xcb" IN_LIST T_LABELS)
    list(APPEND wrapper xvfb-run -a -s "-screen 0 1280x1024x24")
    list(APPEND env "QT_QPA_PLATFORM=xcb")
  endif()
  if("dbus" IN_LIST T_LABELS)
    list(APPEND wrapper dbus-run-session --)
  endif()
  if(wrapper)
    set_property(TARGET ${name} PROPERTY CROSSCOMPILING_EMULATOR ${wrapper})
  endif()

  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    TEST_PREFIX "${name}."
    TEST_LIST ${name}_TESTS)

  # gtest_discover_tests flattens list-valued PROPERTIES, so the properties
  # are set by a script that CTest runs after the discovered tests exist.
  # Cases about stalls and freezes measure how long the interface thread
  # waits: they run alone, so other tests cannot starve it of the CPU.
  set(script "${CMAKE_CURRENT_BINARY_DIR}/${name}_properties.cmake")
  file(GENERATE OUTPUT "${script}" CONTENT
"foreach(t IN LISTS ${name}_TESTS)
  set_tests_properties(\"\${t}\" PROPERTIES TIMEOUT ${T_TIMEOUT} ENVIRONMENT \"${env}\" LABELS \"${T_LABELS}\")
  if(t MATCHES \"Stall|Freez\")
    set_tests_properties(\"\${t}\" PROPERTIES RUN_SERIAL TRUE)
  endif()
endforeach()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${script}")
endfunction()
