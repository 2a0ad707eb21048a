# cmake -DCTEST=ctest -DBUILD=DIR -P fuse_labels.cmake
# Fails when a test of the build in DIR mounts the device emulator but lacks
# the label "fuse" (n64_needs_fuse in its CMakeLists.txt): a build on a
# machine without /dev/fuse leaves the label out and would run it anyway.
if(CMAKE_VERSION VERSION_LESS 3.19) # string(JSON)
  message("needs CMake 3.19 or later; not checked")
  return()
endif()
execute_process(COMMAND ${CTEST} --test-dir ${BUILD} --show-only=json-v1
                OUTPUT_VARIABLE json RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "ctest --show-only failed (${status})")
endif()
string(JSON count LENGTH "${json}" tests)
math(EXPR last "${count} - 1")
set(unlabelled "")
foreach(i RANGE ${last})
  string(JSON test GET "${json}" tests ${i})
  string(JSON command ERROR_VARIABLE no_command GET "${test}" command)
  # What mounts the emulator: the wrapper, and the scripts that mount it themselves.
  if(command MATCHES "with_emulator\\.sh|demo_test\\.sh|package_test\\.sh")
    string(JSON properties ERROR_VARIABLE no_properties GET "${test}" properties)
    if(NOT properties MATCHES "\"fuse\"")
      string(JSON name GET "${test}" name)
      list(APPEND unlabelled ${name})
    endif()
  endif()
endforeach()
if(unlabelled)
  string(REPLACE ";" ", " unlabelled "${unlabelled}")
  message(FATAL_ERROR "these tests mount the emulator but lack the label fuse (n64_needs_fuse): ${unlabelled}")
endif()
