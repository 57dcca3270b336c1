#pragma once
// The splash window shown while the program starts: the edition's picture and a progress bar.

#include <QtWidgets/QDialog>

class QLabel;
class QProgressBar;

namespace app {

class TSplahForm : public QDialog {
    Q_OBJECT
public:
    explicit TSplahForm(QWidget* parent = nullptr);
    // Loads the picture; a missing or unreadable file leaves the picture empty.
    void loadPicture(const QString& path);
    void setProgress(int percent);

    QLabel* Image1;
    QProgressBar* PBar;
};

} // namespace app
