# Turns the built-in text files into C++: with HEADER, a header naming each
# file by an enumerator of BuiltinFile (made when the build is configured, as
# the set of files is known then); with OUT, the source holding their bytes.
# FILES is a ;-list of paths; data/main_grid.txt is named MainGrid. VERSION
# fills in each @WEXA_VERSION@ of the texts.

function(builtin_enumerator path out)
  get_filename_component(name "${path}" NAME_WE)
  string(REPLACE "_" ";" words "${name}")
  set(id "")
  foreach(word IN LISTS words)
    string(SUBSTRING "${word}" 0 1 first)
    string(TOUPPER "${first}" first)
    string(SUBSTRING "${word}" 1 -1 rest)
    string(APPEND id "${first}${rest}")
  endforeach()
  if(NOT id MATCHES "^[A-Z][A-Za-z0-9]*$")
    message(FATAL_ERROR "data file ${path}: its name gives no C++ name (${id})")
  endif()
  set(${out} "${id}" PARENT_SCOPE)
endfunction()

function(write_if_different path text)
  file(WRITE "${path}.tmp" "${text}")
  file(COPY_FILE "${path}.tmp" "${path}" ONLY_IF_DIFFERENT)
  file(REMOVE "${path}.tmp")
endfunction()

function(write_header path)
  set(names "")
  set(count 0)
  foreach(f IN LISTS FILES)
    builtin_enumerator("${f}" id)
    get_filename_component(file "${f}" NAME)
    string(APPEND names "  ${id},  // ${file}\n")
    math(EXPR count "${count} + 1")
  endforeach()
  write_if_different("${path}" "// Generated from the names of data/*.txt: do not edit.
#pragma once
#include <cstddef>

namespace wexa {

// The built-in texts, one per file of data/.
enum class BuiltinFile {
${names}};
inline constexpr std::size_t kBuiltinFileCount = ${count};

}  // namespace wexa
")
endfunction()

function(write_source path)
  set(arrays "")
  set(cases "")
  set(i 0)
  foreach(f IN LISTS FILES)
    builtin_enumerator("${f}" id)
    file(READ "${f}" hex HEX)
    # A text that names the version says @WEXA_VERSION@, filled in here.
    string(HEX "@WEXA_VERSION@" token)
    string(FIND "${hex}" "${token}" at)
    if(NOT at EQUAL -1)
      string(HEX "${VERSION}" version)
      string(REPLACE "${token}" "${version}" hex "${hex}")
    endif()
    string(LENGTH "${hex}" hexlen)
    math(EXPR size "${hexlen} / 2")
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
    string(APPEND arrays "static const unsigned char d${i}[] = {${bytes}0x00};\n")
    string(APPEND cases "    case BuiltinFile::${id}: return {d${i}, ${size}};\n")
    math(EXPR i "${i} + 1")
  endforeach()
  # No default case: a name without its bytes is a -Wswitch error.
  write_if_different("${path}" "// Generated from data/: do not edit.
#include <cstddef>
#include \"core/builtin.h\"

namespace wexa::builtin_data {
${arrays}
EmbeddedFile Embedded(BuiltinFile file) {
  switch (file) {
${cases}  }
  return {nullptr, 0};
}
}  // namespace wexa::builtin_data
")
endfunction()

if(DEFINED HEADER)
  write_header("${HEADER}")
endif()
if(DEFINED OUT)
  write_source("${OUT}")
endif()
