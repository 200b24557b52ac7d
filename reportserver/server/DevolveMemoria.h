// What a report freed goes back to the system after its reply, once no
// other report of the process is being made: a server idle between reports
// keeps only the heap's small pad, not the peak of its largest report.
//
//   RelatorioEmCurso emCurso;                 // while the report is made
//   const HRESULT hr = relatorio(pedido);
//   DevolveMemoriaAposResposta();             // after the objects freed before it
#pragma once

class RelatorioEmCurso {
 public:
  RelatorioEmCurso();
  ~RelatorioEmCurso();
  RelatorioEmCurso(const RelatorioEmCurso&) = delete;
  RelatorioEmCurso& operator=(const RelatorioEmCurso&) = delete;

  // Reports of the process being made now.
  static int Quantos();
};

// Hands the heap's free memory back to the system after the reply and after
// what the call handed over before (LiberaAposResposta), unless a report is
// being made then; within the process (no reply) at once.
void DevolveMemoriaAposResposta();
