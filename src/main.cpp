// The program: creates the game's windows, shows the main one and runs until it closes.
#include "game/startup.h"
#include "game/tavorin.h"
#include "platform/application.h"

int main(int argc, char* argv[]) {
    Application app(argc, argv);
    createAllWindows();
    Form1->show();
    const int result = app.exec();
    destroyAllWindows();
    return result;
}
