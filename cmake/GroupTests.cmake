# Lists the cases of a GoogleTest binary and writes a CTest file that runs
# them a few to a process: one entry per group of at most PER_ENTRY cases of
# the same suite, named "Suite.1", "Suite.2", ... (a suite that fits in one
# group is just "Suite"). Starting the binary costs as much as a short case,
# so a process per case spent a fifth of the suite's time on starting; a
# group keeps to one suite so a failing entry still says where to look, and
# its output names the failed cases.
#
# Script mode: cmake -DTEST_BINARY=<file> -DOUTPUT=<file> -DPER_ENTRY=<n>
#                    -DENVIRONMENT=<list> -P GroupTests.cmake
execute_process(COMMAND ${TEST_BINARY} --gtest_list_tests
                OUTPUT_VARIABLE listing RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Listing the cases of ${TEST_BINARY} failed (${result}):\n${errors}")
endif()

set(content "")
# Writes the entries of one suite's cases.
macro(flush_suite)
  list(LENGTH cases count)
  if(count GREATER 0)
    math(EXPR groups "(${count} + ${PER_ENTRY} - 1) / ${PER_ENTRY}")
    set(first 0)
    foreach(group RANGE 1 ${groups})
      list(SUBLIST cases ${first} ${PER_ENTRY} members)
      math(EXPR first "${first} + ${PER_ENTRY}")
      list(TRANSFORM members PREPEND "${suite}.")
      list(JOIN members ":" filter)
      if(groups EQUAL 1)
        set(name ${suite})
      else()
        set(name ${suite}.${group})
      endif()
      string(APPEND content
        "add_test([==[${name}]==] [==[${TEST_BINARY}]==] [==[--gtest_filter=${filter}]==])\n"
        "set_tests_properties([==[${name}]==] PROPERTIES ENVIRONMENT [==[${ENVIRONMENT}]==])\n")
    endforeach()
  endif()
  set(cases "")
endmacro()

# A parameter's value is shown after "#"; it is no part of a name, and its
# text could hold anything, brackets and semicolons included.
string(REGEX REPLACE "[ ]+#[^\n]*" "" listing "${listing}")
string(REPLACE "\n" ";" lines "${listing}")
set(suite "")
set(cases "")
set(written 0)
foreach(line IN LISTS lines)
  if(line MATCHES "^  ([^ ]+)$")
    list(APPEND cases ${CMAKE_MATCH_1})
    math(EXPR written "${written} + 1")
  elseif(line MATCHES "^([^ ]+)\\.$")
    flush_suite()
    set(suite ${CMAKE_MATCH_1})
  endif()
endforeach()
flush_suite()

file(WRITE ${OUTPUT} "${content}")
