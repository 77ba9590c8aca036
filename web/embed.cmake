# Writes OUT, a C++ source that holds the route viewer page's files from WEB and the minified
# JavaScript modules named in MODULES (from WEB/node_modules, each after its licence), as byte
# arrays: a string literal that long is beyond what ISO C++ compilers must support.
cmake_minimum_required(VERSION 3.25)

# A script or style goes inside an element of the page: it may not hold that element's end.
function(bytes_of name text result)
  string(TOLOWER "${text}" lower)
  string(FIND "${lower}" "</script" at)
  string(FIND "${lower}" "</style" at_style)
  if(NOT name STREQUAL "page" AND (NOT at EQUAL -1 OR NOT at_style EQUAL -1))
    message(FATAL_ERROR "${name} holds the end tag of a script or style element")
  endif()
  set(tmp "${OUT}.${name}.tmp")
  file(WRITE "${tmp}" "${text}")
  file(READ "${tmp}" hex HEX)
  file(REMOVE "${tmp}")
  string(LENGTH "${hex}" hex_length)
  math(EXPR count "${hex_length} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," hex "${hex}")
  string(REPEAT "0x[0-9a-f][0-9a-f]," 24 line)
  string(REGEX REPLACE "(${line})" "\\1\n" hex "${hex}")
  set(${result} "const unsigned char k_${name}[] = {\n${hex}0x00};\nconstexpr size_t k_${name}_size = ${count};\n" PARENT_SCOPE)
endfunction()

set(libraries "")
foreach(module IN LISTS MODULES)
  set(dir "${WEB}/node_modules/${module}")
  file(READ "${dir}/package.json" package)
  string(JSON version GET "${package}" version)
  string(JSON licence_name GET "${package}" license)
  file(READ "${dir}/LICENSE" licence)
  file(READ "${dir}/dist/${module}.min.js" code)
  string(APPEND libraries "/*! ${module} ${version}, licence ${licence_name}:\n${licence}*/\n${code}\n")
endforeach()

file(READ "${WEB}/viewer.html" page)
file(READ "${WEB}/viewer.css" style)
file(READ "${WEB}/viewer.js" script)
bytes_of(libraries "${libraries}" libraries_bytes)
bytes_of(style "${style}" style_bytes)
bytes_of(script "${script}" script_bytes)
bytes_of(page "${page}" page_bytes)

file(WRITE "${OUT}.new" "// Generated from web/ by web/embed.cmake; do not edit.
#include \"inspect/route_view_assets.h\"

#include <cstddef>

namespace compila {

namespace {

${page_bytes}
${style_bytes}
${script_bytes}
${libraries_bytes}
std::string_view view(const unsigned char* bytes, size_t size) {
  return {reinterpret_cast<const char*>(bytes), size};
}

}  // namespace

std::string_view route_view_template() { return view(k_page, k_page_size); }
std::string_view route_view_style() { return view(k_style, k_style_size); }
std::string_view route_view_script() { return view(k_script, k_script_size); }
std::string_view route_view_libraries() { return view(k_libraries, k_libraries_size); }

}  // namespace compila
")
file(COPY_FILE "${OUT}.new" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.new")
