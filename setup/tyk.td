// The application's windows.

// The main window: a top level that gains its menu as the widget kinds
// arrive. The window manager's close ends the program through the exit
// controller; everybody may open it when access control is on.
% TopLevel: MainTool {
  title = "Zemtra";
  iconName = "Zemtra";
  iconPixmap = "wex_icon";
  width = 480;
  height = 320;
  minWidth = 320;
  minHeight = 200;
  Controller = WexCntrExit;
  WMCloseCB = WexExitTool;
  gac = *;
}
