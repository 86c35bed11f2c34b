#include "frontends/web/internal/PageMain.h"

int main() {
  web::RunPage();
  return 0;
}
