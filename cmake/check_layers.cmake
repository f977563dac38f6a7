# Which headers a source file may include, checked on the text alone (no
# compiler, nothing but CMake):
#
#   cmake -DSOURCE_DIR=<checkout> -P cmake/check_layers.cmake
#
# The client's layers, lowest first:
#   app/platform/                                   the platform services
#   app/core net documents models services providers  the base (no Widgets)
#   app/ui/                                         the UI kit
#   app/screens/                                    the features
#   app/main.cpp, app/my_app.*                      the module itself
# A file includes headers of its own layer or a lower one. Within the base
# and within the UI kit each folder has a rank of its own (the lists below,
# lowest first; the UI kit's loose files are below every folder of it): a
# file includes headers of its own folder or a lower one, so no two folders
# include each other. A new folder of ui/ gets its place in the list.
# A feature is a folder under screens/ (screens/<feature>/), or under a kind
# of dashboard (screens/dashboards/<kind>/<feature>/;
# screens/dashboards/common/ is the dashboards' own); a feature includes no
# other feature's header: what two features share belongs in a lower layer,
# and a feature opens another's screens by name (ScreenCatalogue). The
# stand-in back end (backend/) includes nothing of the client, and the
# program (runner/) only the platform layer.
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

# The base's folders and the UI kit's, lowest first ("" is ui/'s loose files).
set(tessa_base_kits core net documents models services providers)
set(tessa_ui_kits "" glass site files prompts cards popup bin_tabs forms lists shell records dashboard fees)

# Where a file sits: its part (platform, base, ui, screens, module, backend,
# runner or none), the layer's rank within the client, for a screen file
# its feature, and for a file of the base or the UI kit its folder and the
# folder's rank (-1: a folder with no rank).
function(tessa_place path out_part out_rank out_feature out_kit out_kit_rank)
  file(RELATIVE_PATH rel "${root}" "${path}")
  string(REPLACE "/" ";" parts "${rel}")
  list(LENGTH parts depth)
  list(GET parts 0 top)
  set(part none)
  set(rank -1)
  set(feature "")
  set(kit "")
  set(kit_rank -1)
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
      set(kit "${area}")
      list(FIND tessa_base_kits "${kit}" kit_rank)
    elseif(area STREQUAL "ui")
      set(part ui)
      set(rank 2)
      if(depth GREATER 3)
        list(GET parts 2 kit)
      endif()
      list(FIND tessa_ui_kits "${kit}" kit_rank)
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
  set(${out_kit} "${kit}" PARENT_SCOPE)
  set(${out_kit_rank} ${kit_rank} PARENT_SCOPE)
endfunction()

# How a folder of the base or the UI kit is named in a message.
function(tessa_kit_name part kit out)
  if(part STREQUAL "ui" AND kit STREQUAL "")
    set(${out} "ui/ (its loose files)" PARENT_SCOPE)
  elseif(part STREQUAL "ui")
    set(${out} "the kit ui/${kit}/" PARENT_SCOPE)
  else()
    set(${out} "${kit}/" PARENT_SCOPE)
  endif()
endfunction()

file(GLOB_RECURSE sources LIST_DIRECTORIES false
  "${root}/app/*.h" "${root}/app/*.cpp"
  "${root}/backend/*.h" "${root}/backend/*.cpp"
  "${root}/runner/*.h" "${root}/runner/*.cpp")

set(broken 0)
foreach(source IN LISTS sources)
  tessa_place("${source}" part rank feature kit kit_rank)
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
    tessa_place("${target}" target_part target_rank target_feature target_kit target_kit_rank)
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
    elseif(part MATCHES "^(base|ui)$" AND kit_rank EQUAL -1)
      set(why "ui/${kit}/ has no rank among the UI kits (tessa_ui_kits in cmake/check_layers.cmake)")
    elseif(target_part STREQUAL part AND part MATCHES "^(base|ui)$" AND target_kit_rank EQUAL -1)
      set(why "ui/${target_kit}/ has no rank among the UI kits (tessa_ui_kits in cmake/check_layers.cmake)")
    elseif(target_part STREQUAL part AND part MATCHES "^(base|ui)$" AND target_kit_rank GREATER kit_rank)
      tessa_kit_name(${part} "${kit}" from)
      tessa_kit_name(${part} "${target_kit}" to)
      set(why "${from} includes ${to} above it")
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
