#pragma once
// The gym member screens, for the shell's table of builders.
#include "gym_member_info_screen.h"
#include "gym_self_result_screen.h"
#include "member_directory_screen.h"
#include "new_member_screen.h"
