#pragma once
// Installs the controller's dialogs behind the interfaces it declares; called once at start-up.
void RegisterControllerForms();
