# Compiles every *.bin file of a folder into the target as a named byte block,
# reachable through okn::templateBlockData(name) (see insertion/template_store.h).
function(embed_templates target dir)
  file(GLOB blocks CONFIGURE_DEPENDS ${dir}/*.bin)
  set(out ${CMAKE_BINARY_DIR}/generated/template_blocks.cpp)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DOUT=${out} -DDIR=${dir} -P ${CMAKE_SOURCE_DIR}/cmake/WriteTemplateBlocks.cmake
    DEPENDS ${blocks} ${CMAKE_SOURCE_DIR}/cmake/WriteTemplateBlocks.cmake
    COMMENT "Embedding object templates")
  target_sources(${target} PRIVATE ${out})
endfunction()
