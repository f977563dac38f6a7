# Which headers a source file may include, checked on the text alone (no
# compiler, nothing but CMake):
#
#   cmake -DSOURCE_DIR=<checkout> -P cmake/check_layers.cmake
#
# The client's layers, lowest first:
#   app/platform/                                   the platform services
#   app/core models net services providers documents  the base (no Widgets)
#   app/ui/                                         the UI kit
#   app/screens/                                    the features
#   app/main.cpp, app/my_app.*                      the module itself
# A file includes headers of its own layer or a lower one. A feature is a
# folder under screens/ (screens/<feature>/), or under a kind of dashboard
# (screens/dashboards/<kind>/<feature>/; screens/dashboards/common/ is the
# dashboards' own); a feature includes no other feature's header: what two
# features share belongs in a lower layer, and a feature opens another's
# screens by name (ScreenCatalogue). The stand-in back end (backend/) includes
# nothing of the client, and the program (runner/) only the platform layer.
#
# An include is looked up as the compiler would: beside the file (quoted
# form only), then in the file's own tree (app/, backend/ or runner/), then
# in app/ and app/platform/. Includes found nowhere (Qt, the standard
# library, generated moc files) are not the check's business. Prints every
# include that breaks a rule and fails when there is any.
cmake_minimum_required(VERSION 3.25)

if(NOT DEFINED SOURCE_DIR)
  get_filename_component(SOURCE_DIR "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
endif()
get_filename_component(root "${SOURCE_DIR}" ABSOLUTE)

# Where a file sits: its part (platform, base, ui, screens, module, backend,
# runner or none), the layer's rank within the client, and for a screen
# file its feature.
function(tessa_place path out_part out_rank out_feature)
  file(RELATIVE_PATH rel "${root}" "${path}")
  string(REPLACE "/" ";" parts "${rel}")
  list(LENGTH parts depth)
  list(GET parts 0 top)
  set(part none)
  set(rank -1)
  set(feature "")
  if(top STREQUAL "backend" OR top STREQUAL "runner")
    set(part ${top})
  elseif(top STREQUAL "app" AND depth GREATER 2)
    list(GET parts 1 area)
    if(area STREQUAL "platform")
      set(part platform)
      set(rank 0)
    elseif(area MATCHES "^(core|models|net|services|providers|documents)$")
      set(part base)
      set(rank 1)
    elseif(area STREQUAL "ui")
      set(part ui)
      set(rank 2)
    elseif(area STREQUAL "screens")
      set(part screens)
      set(rank 3)
      list(SUBLIST parts 2 -1 inside)
      list(LENGTH inside inner)
      list(GET inside 0 first)
      if(inner EQUAL 1)
        set(feature "screens")
      elseif(first STREQUAL "dashboards" AND inner GREATER 3)
        list(SUBLIST inside 0 3 kept)
        list(JOIN kept "/" feature)
        list(GET inside 1 kind)
        if(kind STREQUAL "common")
          set(feature "dashboards/common")
        endif()
      elseif(first STREQUAL "dashboards")
        list(SUBLIST inside 0 2 kept)
        list(JOIN kept "/" feature)
      else()
        set(feature "${first}")
      endif()
    endif()
  elseif(top STREQUAL "app")
    set(part module)
    set(rank 4)
  endif()
  set(${out_part} ${part} PARENT_SCOPE)
  set(${out_rank} ${rank} PARENT_SCOPE)
  set(${out_feature} "${feature}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources LIST_DIRECTORIES false
  "${root}/app/*.h" "${root}/app/*.cpp"
  "${root}/backend/*.h" "${root}/backend/*.cpp"
  "${root}/runner/*.h" "${root}/runner/*.cpp")

set(broken 0)
foreach(source IN LISTS sources)
  tessa_place("${source}" part rank feature)
  if(part STREQUAL "none")
    continue()
  endif()
  file(RELATIVE_PATH where "${root}" "${source}")
  string(REGEX MATCH "^[a-z]+" tree "${where}")
  get_filename_component(folder "${source}" DIRECTORY)
  file(STRINGS "${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<][^\">]+[\">]")
  foreach(line IN LISTS lines)
    string(REGEX MATCH "[\"<]([^\">]+)[\">]" quoted "${line}")
    set(name "${CMAKE_MATCH_1}")
    set(candidates "")
    if(quoted MATCHES "^\"")
      list(APPEND candidates "${folder}/${name}")
    endif()
    list(APPEND candidates "${root}/${tree}/${name}" "${root}/app/${name}" "${root}/app/platform/${name}")
    set(target "")
    foreach(candidate IN LISTS candidates)
      if(EXISTS "${candidate}" AND NOT IS_DIRECTORY "${candidate}")
        get_filename_component(target "${candidate}" ABSOLUTE)
        break()
      endif()
    endforeach()
    if(target STREQUAL "")
      continue()
    endif()
    tessa_place("${target}" target_part target_rank target_feature)
    file(RELATIVE_PATH found "${root}" "${target}")
    set(why "")
    if(part STREQUAL "backend")
      if(NOT target_part STREQUAL "backend")
        set(why "the stand-in back end includes nothing of the client")
      endif()
    elseif(part STREQUAL "runner")
      if(NOT target_part MATCHES "^(runner|platform)$")
        set(why "the program includes the platform layer only")
      endif()
    elseif(target_rank EQUAL -1)
      set(why "the client includes nothing of the back end or the program")
    elseif(target_rank GREATER rank)
      set(why "the ${part} layer includes the ${target_part} layer above it")
    elseif(part STREQUAL "screens" AND target_part STREQUAL "screens" AND NOT feature STREQUAL target_feature)
      set(why "the feature ${feature} includes a header of the feature ${target_feature}")
    endif()
    if(NOT why STREQUAL "")
      message("${where}: #include \"${name}\" (${found}): ${why}")
      math(EXPR broken "${broken} + 1")
    endif()
  endforeach()
endforeach()

if(broken GREATER 0)
  message(FATAL_ERROR "${broken} include(s) break the layers")
endif()
