// Registration of the suite's server stand-ins in the process's class-factory
// table, so that CoCreateInstance(Ex) of their CLSIDs finds them.
//
//   RegistraServidores();   // once, at start-up or in a test's set-up
//   MULTI_QI qi{&IID_IQVZR_RecPag, nullptr, S_OK};
//   CoCreateInstanceEx(CLSID_QVZR_RecPag, nullptr, CLSCTX_ALL, nullptr, 1, &qi);
#pragma once

// Puts every served class in the table (again: the same factories).
void RegistraServidores();
