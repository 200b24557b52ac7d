// The registry scripts of the report server: 100 (its application
// identifier), 101 (the class QVZR_Relatorio) and the keys of its type
// library and interface.
//
//   AplicaScript(ScriptAppId(), caminhoPrograma);
//   AplicaScript(ScriptClasse(), caminhoPrograma);
#pragma once

#include "reportserver/server/ScriptRegistro.h"

// Script 100: AppID\{0A2EAB77-...} = "VEDROL", AppID\VEDROL.EXE (AppID kept).
const ScriptRegistro& ScriptAppId();

// Script 101: the ProgIDs and CLSID\{0A2EAB83-...} (CLSID kept, the class
// key replaced whole).
const ScriptRegistro& ScriptClasse();

// The type library VEDROLLib 1.0 and the interface IQVZR_Relatorio.
const ScriptRegistro& ScriptBibliotecaTipos();
