#pragma once
// The glass kit: translucent frosted-glass widgets shared by several screens.
#include "glass_background.h"
#include "glass_builders.h"
#include "glass_button.h"
#include "glass_card.h"
#include "glass_dialog.h"
#include "glass_labels.h"
#include "glass_states.h"
#include "glass_style.h"
