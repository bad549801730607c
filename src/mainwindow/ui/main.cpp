#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow w;
  w.setWindowTitle("Ostrakon 5.0");
  w.resize(800, 570);
  w.show();
  return app.exec();
}
