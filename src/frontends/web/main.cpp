#include "frontends/web/PageMain.h"

int main() {
  web::RunPage();
  return 0;
}
