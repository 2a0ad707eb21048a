# Compiler and install settings that every program of the package shares;
# included by the top-level CMakeLists.txt before any target is made.

# Installs that name no component belong to the client's package; the
# emulator's programs name theirs (see packaging/CMakeLists.txt).
set(CMAKE_INSTALL_DEFAULT_COMPONENT_NAME client)

# Hardening as Debian's dpkg-buildflags sets it, for the Linux programs built
# with GCC or Clang. Fortify needs optimisation, so a Debug build goes without
# it; a sanitizer build brings its own checks, and fortified calls would hide
# memory faults from them.
option(N64_HARDENING "Build with the distribution's hardening flags" ON)
if(N64_HARDENING AND CMAKE_SYSTEM_NAME STREQUAL "Linux" AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang"
   AND NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize")
  add_compile_options(-fstack-protector-strong -fstack-clash-protection -Wformat -Werror=format-security)
  add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
  add_link_options(-Wl,-z,relro -Wl,-z,now)
endif()

# Reproducible programs: no path of the source or build folder reaches the
# objects (debug info, __FILE__), so two builds from different folders match.
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}=. -ffile-prefix-map=${CMAKE_BINARY_DIR}=.)
endif()
# moc names each header by its path under an include folder, not by a path
# relative to the build folder, which would differ between build folders.
set(CMAKE_AUTOMOC_PATH_PREFIX ON)
# Resource data without the files' modification times (which a fresh clone
# sets anew).
set(CMAKE_AUTORCC_OPTIONS --format-version 1)
