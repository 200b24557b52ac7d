/*
 * Keeps one entry per section name in an array, with a string map from the name to its array
 * index. Entering a section pauses the one named in m_strAtual and remembers it as the parent;
 * leaving it resumes that parent, which is how times come out exclusive. Marca does the pausing
 * and resuming by calling itself with interno TRUE. The guards reach Marca only after Liga, and
 * the destructor sorts the entries into a report for the log file or a message box.
 */
#include "framework/CTimer.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "framework/DataHoraAtual.h"
#include "mfc/AfxMensagem.h"
#include "mfc/CStdioFile.h"
#include "win32/Clock.h"
#include "win32/Modulo.h"

namespace {

// The map holds void* values, so an index travels as a pointer that must not be dereferenced.
// Index 0 becomes a null pointer, so whether a name is known must be judged by the result of
// Lookup, not by the value.
void* ComoPonteiro(int indice)
{
  return reinterpret_cast<void*>(static_cast<std::intptr_t>(indice));
}

int ComoIndice(void* ponteiro)
{
  return static_cast<int>(reinterpret_cast<std::intptr_t>(ponteiro));
}

// The program's path in Windows form; empty when it cannot be told whole.
CString CaminhoPrograma()
{
  std::vector<char> caminho(4096);
  const DWORD tamanho = GetModuleFileNameA(nullptr, caminho.data(), static_cast<DWORD>(caminho.size()));
  // On a path longer than the buffer the call returns the buffer size, so a length of 4096 means a
  // cut path and is refused like a failure (0).
  if (tamanho == 0 || tamanho >= caminho.size())
    return CString();
  return CString(caminho.data(), static_cast<int>(tamanho));
}

}  // namespace

CTimer::CTimer() = default;

CTimer::~CTimer()
{
  if (m_bAtivo == 0)
    return;
  try {
    const CString relatorio = MontaRelatorio();
    if (m_bGravaArquivo != 0)
      GravaRelatorio(relatorio);
    else
      AfxMessageBox(relatorio);
  } catch (CException* erro) {
    // A destructor must not throw: the report is lost.
    erro->Delete();
  } catch (const std::exception&) {
  }
  m_bAtivo = 0;
}

void CTimer::Liga()
{
  // A second call must not reset the start tick and the call total of a run in progress.
  if (m_bAtivo != 0)
    return;
  m_bAtivo = 1;
  m_dwInicio = GetTickCount();
  m_dwChamadas = 0;
}

void CTimer::Marca(BOOL iniciar, const CString& nome, BOOL interno)
{
  void* posicao = nullptr;
  const bool conhecida = m_mapIndices.Lookup(nome, posicao) != FALSE;

  if (!iniciar) {
    if (!conhecida)
      return;
    STRUCT_TIMER& entrada = m_aEntradas[ComoIndice(posicao)];
    // Leaving a nested entry only undoes its count; the clock stops at the outermost exit. After
    // three recursive entries dwRecursao is 2, two exits bring it to 0 and the third adds the
    // time. An internal pause skips this and stops the clock at any depth.
    if (entrada.dwRecursao > 0 && !interno) {
      --entrada.dwRecursao;
      return;
    }
    if (entrada.dwInicio == 0)
      return;
    // Unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10 gives
    // 32 ms.
    entrada.dwTempo += GetTickCount() - entrada.dwInicio;
    entrada.dwInicio = 0;
    if (!interno) {
      const CString pai = entrada.strPai;  // the entry may move while the parent resumes
      if (!pai.IsEmpty())
        Marca(TRUE, pai, TRUE);
      // The internal resume leaves m_strAtual alone, so it is set here; it becomes empty after an
      // outermost section.
      m_strAtual = pai;
    }
    return;
  }

  int indice = ComoIndice(posicao);
  if (!conhecida) {
    STRUCT_TIMER nova;
    nova.strNome = nome;
    indice = m_aEntradas.Add(nova);
    m_mapIndices.SetAt(nome, ComoPonteiro(indice));
  }
  // Counted before the running test, so recursive entries are calls too, while an internal resume
  // is not.
  if (!interno) {
    ++m_aEntradas[indice].dwChamadas;
    ++m_dwChamadas;
  }
  if (m_aEntradas[indice].dwInicio != 0) {
    ++m_aEntradas[indice].dwRecursao;
    return;
  }
  if (!interno) {
    // The encloser is paused before this section's start tick is read, so the same interval is not
    // charged to both.
    if (!m_strAtual.IsEmpty())
      Marca(FALSE, m_strAtual, TRUE);
    m_aEntradas[indice].strPai = m_strAtual;
    m_strAtual = nome;
  }
  m_aEntradas[indice].dwInicio = GetTickCount();
}

CString CTimer::FormataTempo(DWORD milissegundos)
{
  CString texto;
  // 83456 ms gives "01:23:456". Minutes do not roll into hours: one hour is "60:00:000".
  texto.Format("%02d:%02d:%03d", static_cast<int>(milissegundos / 60000), static_cast<int>(milissegundos % 60000 / 1000),
               static_cast<int>(milissegundos % 1000));
  return texto;
}

CString CTimer::FormataMedia(DWORD milissegundos, DWORD chamadas)
{
  // 3 ms over 8 calls is 300 / 8 = 37; 5 ms over 4 calls is 125, which two digits cannot hold, and
  // prints 00.
  DWORD media = chamadas != 0 ? milissegundos * 100 / chamadas : 0;
  if (media > 99)
    media = 0;
  CString texto;
  texto.Format("%02d", static_cast<int>(media));
  return texto;
}

CString CTimer::MontaNomeArquivo(const CString& programa)
{
  CString nome;
  nome.Format("%s", static_cast<const char*>(programa));
  // Lowered before the suffix test, so "C:\App\Qv.EXE" also matches and gives "c:\app\qvt.log".
  nome.MakeLower();
  // A program without ".exe" (as on Linux) gets the suffix added: replacing
  // nothing would name the program file itself.
  if (nome.Right(4) == ".exe")
    nome = nome.Left(nome.GetLength() - 4);
  return nome + "t.log";
}

int CTimer::ComparaEntradas(const STRUCT_TIMER& primeira, const STRUCT_TIMER& segunda)
{
  if (primeira.dwTempo != segunda.dwTempo)
    return primeira.dwTempo > segunda.dwTempo ? -1 : 1;
  if (primeira.dwChamadas != segunda.dwChamadas)
    return primeira.dwChamadas > segunda.dwChamadas ? -1 : 1;
  return primeira.strNome.Compare(segunda.strNome);
}

CString CTimer::MontaRelatorio()
{
  // Turns the start tick into the elapsed time in place, so this can run only once for each start.
  m_dwInicio = GetTickCount() - m_dwInicio;

  // Pointers are sorted instead of the entries, because m_mapIndices refers to the entries by
  // position.
  std::vector<const STRUCT_TIMER*> ordem;
  for (int i = 0; i < m_aEntradas.GetSize(); ++i)
    ordem.push_back(&m_aEntradas[i]);
  std::sort(ordem.begin(), ordem.end(),
            [](const STRUCT_TIMER* a, const STRUCT_TIMER* b) { return ComparaEntradas(*a, *b) < 0; });

  CString relatorio = "TIME           T/C   %     CALLED     FUNCTION\n";
  CString linha;
  linha.Format("%s - %s - 100 - %08d - %s\n", static_cast<const char*>(FormataTempo(m_dwInicio)),
               static_cast<const char*>(FormataMedia(m_dwInicio, m_dwChamadas)), static_cast<int>(m_dwChamadas),
               "Total");
  relatorio += linha;

  const DWORD total = m_dwInicio != 0 ? m_dwInicio : 1;
  for (const STRUCT_TIMER* entrada : ordem) {
    // Whole percent: 500 ms of 2000 is 10000000 / 2000 = 5000, times 500, over 100000 = 25.
    // Dividing first keeps the product within 32 bits while the section's time does not exceed the
    // total.
    const DWORD parte = 10000000 / total * entrada->dwTempo / 100000;
    linha.Format("%s - %s - %03d - %08d - %s\n", static_cast<const char*>(FormataTempo(entrada->dwTempo)),
                 static_cast<const char*>(FormataMedia(entrada->dwTempo, entrada->dwChamadas)), static_cast<int>(parte),
                 static_cast<int>(entrada->dwChamadas), static_cast<const char*>(entrada->strNome));
    relatorio += linha;
  }
  return relatorio;
}

CString CTimer::InsereDataHora(const CString& relatorio)
{
  const CTime agora = GetCurrentTime_CTime();
  CString texto;
  texto.Format("%d/%d/%d %d:%d\n", agora.GetDay(), agora.GetMonth(), agora.GetYear(), agora.GetHour(),
               agora.GetMinute());
  return texto + relatorio;
}

void CTimer::GravaRelatorio(const CString& relatorio)
{
  if (m_strArquivo.IsEmpty()) {
    const CString programa = CaminhoPrograma();
    if (programa.IsEmpty())
      return;
    m_strArquivo = MontaNomeArquivo(programa);
  }
  const CString texto = InsereDataHora(relatorio) + "\n";
  CStdioFile arquivo;
  // modeCreate alone would empty an existing log; modeNoTruncate keeps the earlier reports, and
  // the seek to the end puts this one after them.
  if (!arquivo.Open(m_strArquivo, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite | CFile::typeText))
    return;
  arquivo.SeekToEnd();
  arquivo.WriteString(texto);
  arquivo.Close();
}

CTimerAuto::CTimerAuto(CTimer* timer, const char* nome) : m_pTimer(timer)
{
  if (m_pTimer != nullptr && m_pTimer->EstaLigado()) {
    m_strNome = nome;
    m_pTimer->Marca(TRUE, m_strNome, FALSE);
  }
}

// Scopes close in reverse order of opening, which gives Marca the nesting it needs to resume the
// right parent.
CTimerAuto::~CTimerAuto()
{
  if (m_pTimer != nullptr && m_pTimer->EstaLigado())
    m_pTimer->Marca(FALSE, m_strNome, FALSE);
}
