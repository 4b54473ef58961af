# Writes OUTPUT, a C++ source holding every GLSL file given in SOURCES as a
# string, found at run time by its file name (rl::gfx::ShaderTable). Run as
# a script at build time, so an edited shader rebuilds only this one file.
#   cmake -DOUTPUT=file.cpp -DSOURCES="a.vert|a.frag" -DTABLE=Name -P EmbedShaders.cmake
if(NOT OUTPUT OR NOT SOURCES OR NOT TABLE)
  message(FATAL_ERROR "EmbedShaders: OUTPUT, SOURCES and TABLE are needed")
endif()
string(REPLACE "|" ";" SOURCES "${SOURCES}")
set(body "// Made at build time from the GLSL files beside the sources; edit those.\n")
string(APPEND body "#include \"render/ShaderSource.h\"\n\nnamespace rl::gfx {\n\n")
string(APPEND body "extern const ShaderTable k${TABLE}Table;\n\nnamespace {\nconst ShaderFile k${TABLE}[] = {\n")
foreach(source ${SOURCES})
  get_filename_component(name ${source} NAME)
  file(READ ${source} text)
  if(text MATCHES "\\)glsl\"")
    message(FATAL_ERROR "${source}: the text )glsl\" cannot be embedded")
  endif()
  string(APPEND body "    {\"${name}\", R\"glsl(${text})glsl\"},\n")
endforeach()
string(APPEND body "};\n}  // namespace\n\nconst ShaderTable k${TABLE}Table{k${TABLE}, sizeof k${TABLE} / sizeof k${TABLE}[0]};\n\n}  // namespace rl::gfx\n")
file(WRITE ${OUTPUT} "${body}")
