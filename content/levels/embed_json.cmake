# Writes OUT: a C++ file holding the bytes of each mode file in INPUTS (mode<n>.json), so the game
# reads its levels without looking for files. Run with cmake -P.
set(body "")
set(cases "")
foreach(input IN LISTS INPUTS)
  get_filename_component(stem ${input} NAME_WE)
  string(REGEX REPLACE "^mode" "" mode ${stem})
  file(READ ${input} hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n    " bytes "${bytes}")
  string(LENGTH "${hex}" hexLength)
  math(EXPR size "${hexLength} / 2")
  string(APPEND body "const unsigned char kMode${mode}[${size} + 1] = {\n    ${bytes}0};\n")
  string(APPEND cases "    case ${mode}:\n      return {reinterpret_cast<const char*>(kMode${mode}), ${size}};\n")
endforeach()
file(WRITE ${OUT}.tmp
"// Generated from the mode files by embed_json.cmake: do not edit.
#include \"content/levels/embedded_levels.h\"

namespace content::levels {
namespace {

${body}
}  // namespace

std::string_view embeddedModeFile(int mode) {
  switch (mode) {
${cases}    default:
      return {};
  }
}

}  // namespace content::levels
")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.tmp)
