# Language, warnings, and what keeps builds quick.

option(CORVESSA_WERROR "Treat warnings as errors" OFF)
option(CORVESSA_SANITIZE "Build with AddressSanitizer and UBSan" OFF)

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

# Designated initialisers leave out fields on purpose. The debugging information is kept compressed: it is most
# of what three builds side by side put on a disk.
add_compile_options(-Wall -Wextra -Wno-missing-field-initializers -pipe -g1 -gz)
add_link_options(-gz)
if(CORVESSA_WERROR)
  add_compile_options(-Werror)
endif()

option(CORVESSA_RELEASE "Optimise the game's logic too, for the build that ./play starts" OFF)

# A frame's time goes to the engine and the renderer, which are always optimised. The game's logic runs at a click
# and is nine tenths of the source: a development build keeps it debuggable and builds it about 1.4 times as fast.
# The release build optimises it for size, as its code is most of the program that stays resident: the program
# keeps 5.3 MB of code rather than 8.2, and plays back headless and loads a chapter as fast as at -O2.
set(FRAME_CODE_OPTIONS -O2 -Wno-restrict)  # g++ 12 sees overlaps in std::string's operator+ that are not there
if(CORVESSA_RELEASE)
  set(LOGIC_CODE_OPTIONS -Os -Wno-restrict)
else()
  set(LOGIC_CODE_OPTIONS -Og -g)
endif()
add_compile_definitions($<$<BOOL:${CORVESSA_SANITIZE}>:_GLIBCXX_ASSERTIONS>)
if(CORVESSA_SANITIZE)
  set(FRAME_CODE_OPTIONS -O1 -Wno-restrict -Wno-maybe-uninitialized)
  list(REMOVE_ITEM LOGIC_CODE_OPTIONS -g)  # the sanitizers' reports need only the lines that -g1 keeps
  list(APPEND LOGIC_CODE_OPTIONS -Wno-maybe-uninitialized)  # the sanitizers' checks confuse its flow analysis
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
  # What the libraries keep until the process ends is no leak of ours; each program is told so itself.
  file(READ ${PROJECT_SOURCE_DIR}/tests/leaks.supp suppressions)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/leaks.supp)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/leak_suppressions.cpp.in ${PROJECT_BINARY_DIR}/leak_suppressions.cpp
                 @ONLY)
  add_library(leak_suppressions OBJECT ${PROJECT_BINARY_DIR}/leak_suppressions.cpp)
  link_libraries(leak_suppressions)
endif()

find_program(CCACHE ccache)
if(CCACHE)
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
  add_compile_options(-fpch-preprocess)
endif()

find_program(MOLD mold)
if(MOLD)
  add_link_options(-fuse-ld=mold)
endif()

set(PRECOMPILED_HEADERS <algorithm> <array> <cmath> <functional> <map> <memory> <optional> <ranges> <set>
    <string> <string_view> <unordered_map> <variant> <vector> <fmt/core.h>)
