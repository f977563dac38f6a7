# The include check (cmake/check_layers.cmake) on small trees: a clean tree
# passes, and each tree with one include that breaks a rule fails and names
# the file that has it.
#   cmake -DCHECK=<check_layers.cmake> -DWORK_DIR=<scratch folder> -P check_layers_cases.cmake
cmake_minimum_required(VERSION 3.25)

set(failures 0)

# layer_case(NAME OFFENDER|PASS path content [path content ...])
function(layer_case name expect)
  set(tree "${WORK_DIR}/${name}")
  file(REMOVE_RECURSE "${tree}")
  set(files ${ARGN})
  while(files)
    list(POP_FRONT files path content)
    file(WRITE "${tree}/${path}" "${content}\n")
  endwhile()
  execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -P ${CHECK}
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
  set(wrong "")
  if(expect STREQUAL "PASS")
    if(NOT code EQUAL 0)
      set(wrong "refused a clean tree")
    endif()
  elseif(code EQUAL 0)
    set(wrong "passed, though ${expect} breaks a rule")
  elseif(NOT out MATCHES "(^|\n)${expect}: #include")
    set(wrong "failed without naming ${expect}")
  endif()
  if(wrong)
    message("${name}: the check ${wrong}:\n${out}")
    math(EXPR n "${failures} + 1")
    set(failures ${n} PARENT_SCOPE)
  endif()
endfunction()

# Every layer on those below it; a folder of the base or of the UI kit on a
# lower one; features on their own headers, beside them or by path; the
# module on a feature; the program on the platform layer; the back end on
# itself; system headers.
set(clean
  app/platform/preferences.h "#pragma once"
  app/core/clock.h [[#include "preferences.h"]]
  app/ui/theme.h [[#include "core/clock.h"
#include <QWidget>]]
  app/ui/fees/picker.h [[#include "../theme.h"
#include "ui/lists/list.h"]]
  app/ui/lists/list.h [[#include "ui/glass/card.h"
#include "ui/theme.h"]]
  app/ui/glass/card.h [[#include "../theme.h"]]
  app/net/api.h [[#include "core/clock.h"]]
  app/services/auth.h [[#include "net/api.h"]]
  app/screens/gym/gym_page.h [[#include "ui/theme.h"]]
  app/screens/gym/gym_page.cpp [[#include "gym_page.h"
#include "screens/gym/gym_page.h"
#include "moc_gym_page.cpp"]]
  app/screens/dashboards/gym/fees/fees.h "#pragma once"
  app/screens/dashboards/gym/fees/fees.cpp [[#include "fees.h"
#include "ui/fees/picker.h"]]
  app/screens/dashboards/common/board.h "#pragma once"
  app/screens/dashboards/common/board.cpp [[#include "board.h"
#include "screens/dashboards/common/board.h"]]
  app/screens/splash.h "#pragma once"
  app/my_app.cpp [[#include "screens/gym/gym_page.h"
#include "screens/splash.h"]]
  runner/plugins.cpp [[#include "preferences.h"]]
  backend/http/router.h "#pragma once"
  backend/handlers/a.cpp [[#include "http/router.h"]])
layer_case(clean PASS ${clean})

layer_case(base_on_ui app/core/clock.cpp
  app/ui/theme.h "#pragma once"
  app/core/clock.cpp [[#include "ui/theme.h"]])
layer_case(base_on_ui_by_relative_path app/net/api.cpp
  app/ui/theme.h "#pragma once"
  app/net/api.cpp [[#include "../ui/theme.h"]])
layer_case(net_on_services app/net/api.cpp
  app/services/auth_service.h "#pragma once"
  app/net/api.cpp [[#include "services/auth_service.h"]])
layer_case(kit_on_a_kit_above app/ui/glass/card.cpp
  app/ui/lists/list.h "#pragma once"
  app/ui/glass/card.cpp [[#include "ui/lists/list.h"]])
layer_case(loose_ui_file_on_a_kit app/ui/theme.cpp
  app/ui/glass/glass_style.h "#pragma once"
  app/ui/theme.cpp [[#include "glass/glass_style.h"]])
layer_case(kits_including_each_other app/ui/lists/list.h
  app/ui/records/record.h [[#include "ui/lists/list.h"]]
  app/ui/lists/list.h [[#pragma once
#include "ui/records/record.h"]])
layer_case(kit_without_a_rank app/ui/gadgets/dial.cpp
  app/ui/theme.h "#pragma once"
  app/ui/gadgets/dial.cpp [[#include "ui/theme.h"]])
layer_case(platform_on_base app/platform/preferences.cpp
  app/core/clock.h "#pragma once"
  app/platform/preferences.cpp [[#include "core/clock.h"]])
layer_case(ui_on_a_screen app/ui/shell/palette.cpp
  app/screens/gym/gym_page.h "#pragma once"
  app/ui/shell/palette.cpp [[#include "screens/gym/gym_page.h"]])
layer_case(feature_on_another app/screens/referrals/list.cpp
  app/screens/notifications/relative_time.h "#pragma once"
  app/screens/referrals/list.cpp [[#include "screens/notifications/relative_time.h"]])
layer_case(dashboard_feature_on_common app/screens/dashboards/gym/fees/fees.cpp
  app/screens/dashboards/common/picker.h "#pragma once"
  app/screens/dashboards/gym/fees/fees.cpp [[#include "screens/dashboards/common/picker.h"]])
layer_case(dashboard_feature_on_its_neighbour app/screens/dashboards/hotel/bills/bills.cpp
  app/screens/dashboards/hotel/rooms/banner.h "#pragma once"
  app/screens/dashboards/hotel/bills/bills.cpp [[#include "../rooms/banner.h"]])
layer_case(feature_on_a_loose_screen app/screens/gym/gym_page.cpp
  app/screens/splash.h "#pragma once"
  app/screens/gym/gym_page.cpp [[#include "screens/splash.h"]])
layer_case(backend_on_the_client backend/handlers/a.cpp
  app/core/clock.h "#pragma once"
  backend/handlers/a.cpp [[#include "../../app/core/clock.h"]])
layer_case(runner_on_the_kit runner/engine.cpp
  app/ui/theme.h "#pragma once"
  runner/engine.cpp [[#include "ui/theme.h"]])

if(failures GREATER 0)
  message(FATAL_ERROR "${failures} case(s) went wrong")
endif()
