#pragma once

#include "shell/CustomMenusInput.h"

// The editor's menu settings asset; nothing reads it at run time.
struct CustomMenuDatabase {
  CustomMenusInput menusInput;
};
