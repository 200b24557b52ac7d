/*
 * Decides title by title whether a record passes a report's filter. The constructor unpacks the
 * filter record into members, and Aceita chains four tests, going from the title's own fields to
 * those that may read the store. Settlements come from baixasEmOrdem_ when it is set, otherwise
 * from the store passed in. TitulosComBaixaExigida can load a list of titles beforehand, which
 * then spares AceitaDatas the reading of settlements for the same dates. Testing a title can
 * overwrite lidas_ although the methods are const, so one object can't serve two threads at once.
 */
#include "servers/recpag/FiltroTitulos.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "servers/store/ImagemRegistro.h"
#include "win32/CodePage.h"

namespace {

// The numbers of a list text: each ended by a line feed. An empty slot is
// no list (nothing restricted).
std::optional<std::set<LONG>> ListaDoFiltro(const REG_FILTRO_RECPAGPS& filtro, std::size_t posicao)
{
  const BstrSlot slot = LeDoFiltro<BstrSlot>(filtro, posicao);
  const BSTR texto = slot.Resolve();
  if (texto == nullptr || SysStringLen(texto) == 0)
    return std::nullopt;
  std::string resto = Utf16ParaCp1252(std::u16string_view(texto, SysStringLen(texto)));
  // Digits after the last line feed are not taken: "12\n30\n7" gives 12 and 30. A text without a
  // line feed gives an empty set, which still restricts, unlike no list: an empty list of accepted
  // values refuses every title.
  std::set<LONG> numeros;
  for (std::size_t fim = resto.find('\n'); fim != std::string::npos; fim = resto.find('\n')) {
    numeros.insert(static_cast<LONG>(std::strtol(resto.substr(0, fim).c_str(), nullptr, 10)));
    resto.erase(0, fim + 1);
  }
  return numeros;
}

bool Marcado(const REG_FILTRO_RECPAGPS& filtro, std::size_t posicao, char marca = 'S')
{
  return LeDoFiltro<char>(filtro, posicao) == marca;
}

// A bound of 0 is open, and both bounds are inclusive. A date of 0 passes when the start is open,
// so callers that need a real date must test for 0 themselves.
bool Dentro(WORD data, WORD inicial, WORD final)
{
  return (inicial == 0 || data >= inicial) && (final == 0 || data <= final);
}

bool TemBaixaEntre(std::span<const tagREG_BAIXAPS> baixas, WORD inicial, WORD final)
{
  for (const tagREG_BAIXAPS& baixa : baixas)
    if (baixa.dataBaixa != 0 && Dentro(baixa.dataBaixa, inicial, final))
      return true;
  return false;
}

// A settlement counted by its second date (`dataBaixa` 4) or its date.
bool TemBaixaContadaEntre(std::span<const tagREG_BAIXAPS> baixas, WORD inicial, WORD final, BYTE dataBaixa)
{
  for (const tagREG_BAIXAPS& baixa : baixas) {
    // A settlement without a second date falls back to its own date, so it is still counted.
    const WORD data = dataBaixa == 4 && baixa.disponibilidade != 0 ? baixa.disponibilidade : baixa.dataBaixa;
    if (data != 0 && Dentro(data, inicial, final))
      return true;
  }
  return false;
}

// A zero byte, the field never filled, counts as 'N'.
bool TemComissao(const tagREG_RECPAGPS& titulo) { return titulo.temComissoes != 'N' && titulo.temComissoes != 0; }

}  // namespace

// The number is measured with strnlen because it may fill its field without a terminator. Overdue
// titles are judged against the filter's end date, or against today when it has none.
FiltroTitulos::FiltroTitulos(const REG_FILTRO_RECPAGPS& filtro, WORD hoje)
    : cliente_(LeDoFiltro<LONG>(filtro, FILTRO_CLIENTE)),
      representante_(LeDoFiltro<LONG>(filtro, FILTRO_REPRESENTANTE)),
      tipoData_(filtro.tipoData),
      dataInicial_(filtro.dataInicial),
      dataFinal_(filtro.dataFinal),
      documento_(filtro.ponteiroDocumento),
      portador_(LeDoFiltro<WORD>(filtro, FILTRO_PORTADOR)),
      tipoCobranca_(LeDoFiltro<BYTE>(filtro, FILTRO_TIPO_COBRANCA)),
      historicoFora_(LeDoFiltro<WORD>(filtro, FILTRO_HISTORICO_FORA)),
      historicoSomente_(LeDoFiltro<WORD>(filtro, FILTRO_HISTORICO_SOMENTE)),
      comBaixa_(Marcado(filtro, FILTRO_COM_BAIXA, 'B')),
      comissoes_(Marcado(filtro, FILTRO_COMISSOES)),
      dataBaixa_(LeDoFiltro<BYTE>(filtro, FILTRO_DATA_BAIXA)),
      baixaInicial_(LeDoFiltro<WORD>(filtro, FILTRO_BAIXA_INICIAL)),
      baixaFinal_(LeDoFiltro<WORD>(filtro, FILTRO_BAIXA_FINAL)),
      numero_(reinterpret_cast<const char*>(&filtro) + FILTRO_NUMERO_TITULO,
              strnlen(reinterpret_cast<const char*>(&filtro) + FILTRO_NUMERO_TITULO, TAMANHO_NUMERO_FILTRO)),
      contas_(ListaDoFiltro(filtro, FILTRO_CONTAS)),
      tiposFora_(ListaDoFiltro(filtro, FILTRO_TIPOS_FORA)),
      tiposSomente_(ListaDoFiltro(filtro, FILTRO_TIPOS_SOMENTE)),
      abertos_(Marcado(filtro, FILTRO_ABERTOS)),
      vencidos_(Marcado(filtro, FILTRO_VENCIDOS)),
      baixados_(Marcado(filtro, FILTRO_BAIXADOS)),
      parciais_(Marcado(filtro, FILTRO_PARCIAIS)),
      semPrevisao_(Marcado(filtro, FILTRO_SEM_PREVISAO)),
      soPrevisao_(Marcado(filtro, FILTRO_SO_PREVISAO)),
      semComissao_(Marcado(filtro, FILTRO_SEM_COMISSAO)),
      soComissao_(Marcado(filtro, FILTRO_SO_COMISSAO)),
      limiteVencidos_(filtro.dataFinal != 0 ? filtro.dataFinal : hoje)
{
  // "AB12*" becomes the prefix "AB12". A lone "*" leaves an empty prefix that fits every number,
  // yet still marks the filter as active.
  if (!numero_.empty() && numero_.back() == '*') {
    numero_.pop_back();
    numeroPrefixo_ = true;
  }
  // The kind of date, the settlement date bounds and the commission mark are left out, because
  // they only shape other conditions and restrict nothing alone. A new condition must be added
  // here as well as to its test.
  ativo_ = numeroPrefixo_ || !numero_.empty() || portador_ != 0 || tipoCobranca_ != 0 || cliente_ != 0 || representante_ != 0 || dataInicial_ != 0 || dataFinal_ != 0 || documento_ != 0 || historicoFora_ != 0 ||
           historicoSomente_ != 0 || comBaixa_ || contas_ || tiposFora_ || tiposSomente_ || abertos_ || vencidos_ ||
           baixados_ || parciais_ || semPrevisao_ || soPrevisao_ || semComissao_ || soComissao_;
}

// The span points into a buffer, either the walk's or lidas_, that the next call refills, so it
// must be used up before another title is asked for.
std::span<const tagREG_BAIXAPS> FiltroTitulos::Baixas(const tagREG_RECPAGPS& titulo, const ArmazemRecPag& dados) const
{
  const REG_PONTEIRO_PS chave = ChaveDoTitulo(titulo);
  if (baixasEmOrdem_ != nullptr)
    return baixasEmOrdem_->Le(chave);
  lidas_ = dados.LeBaixas(chave.mesAno, chave.numero);
  LiberaTextos(std::span(lidas_));  // only their dates are tested
  return lidas_;
}

// Applies two separate conditions: the date interval, on the date that tipoData_ selects, and then
// the demand for a settlement, which has dates of its own.
bool FiltroTitulos::AceitaDatas(const tagREG_RECPAGPS& titulo, const ArmazemRecPag& dados) const
{
  // Read once, when a condition first needs them.
  std::optional<std::span<const tagREG_BAIXAPS>> lidas;
  const auto baixas = [&]() {
    if (!lidas)
      lidas = Baixas(titulo, dados);
    return *lidas;
  };
  // A settlement dated inside, looked up among the index's titles when
  // they were read for those dates.
  const auto temBaixaEntre = [&](WORD inicial, WORD final) {
    // The list answers only for the very dates it was read for. If 'B' asks for 100 to 200 and
    // comBaixa_ for 150 to 160, it settles the first test, and the second goes on to the
    // settlements.
    if (comBaixaExigida_ && BaixaExigida() == DatasDeBaixa{inicial, final})
      return std::binary_search(comBaixaExigida_->begin(), comBaixaExigida_->end(), ChaveDe(ChaveDoTitulo(titulo)));
    // The first call only rules titles out, so a yes must still be confirmed on the settlements
    // themselves.
    return PodeTerBaixaEntre(titulo, inicial, final) && TemBaixaEntre(baixas(), inicial, final);
  };
  if (dataInicial_ != 0 || dataFinal_ != 0) {
    switch (tipoData_) {
      case 'V':
        if (!Dentro(titulo.vencimento, dataInicial_, dataFinal_))
          return false;
        break;
      case 'S':
        if (!Dentro(titulo.dataEntSai, dataInicial_, dataFinal_))
          return false;
        break;
      case 'B':
        if (dataBaixa_ == FLUXO_DE_CAIXA) {
          const WORD vencimento = titulo.vencimento != 0 ? titulo.vencimento : titulo.emissao;
          // Any one of three dates is enough. Both settlement tests are needed: for 100 to 200, a
          // settlement dated 150 with a second date of 300 fails the first, which counts the 300,
          // and passes the second.
          if (!Dentro(vencimento, dataInicial_, dataFinal_) &&
              !TemBaixaContadaEntre(baixas(), dataInicial_, dataFinal_, 4) &&
              !TemBaixaEntre(baixas(), dataInicial_, dataFinal_))
            return false;
        } else if (comissoes_) {
          // The issue date alone can let the title in, so here a settlement is not a requirement.
          if (!Dentro(titulo.emissao, dataInicial_, dataFinal_) &&
              !TemBaixaContadaEntre(baixas(), dataInicial_, dataFinal_, dataBaixa_))
            return false;
        } else if (!temBaixaEntre(dataInicial_, dataFinal_)) {
          return false;
        }
        break;
      default:
        if (!Dentro(titulo.emissao, dataInicial_, dataFinal_))
          return false;
        break;
    }
  }
  // With both bounds 0, any settlement that has a date is enough.
  return !comBaixa_ || temBaixaEntre(baixaInicial_, baixaFinal_);
}

// Gives dates only where a title can't pass without a settlement inside them. Cash flow and
// commissions also accept titles by due or issue date, so narrowing by settlements there would
// lose titles. Must be kept in step with AceitaDatas.
std::optional<DatasDeBaixa> FiltroTitulos::BaixaExigida() const
{
  // As AceitaDatas tests them: a settlement by its date alone.
  if (tipoData_ == 'B' && (dataInicial_ != 0 || dataFinal_ != 0) && dataBaixa_ != FLUXO_DE_CAIXA && !comissoes_)
    return DatasDeBaixa{dataInicial_, dataFinal_};
  if (comBaixa_)
    return DatasDeBaixa{baixaInicial_, baixaFinal_};
  return std::nullopt;
}

// Gives the keys of the titles that can meet the required settlement; the other conditions still
// have to be tested on each. No value means either that no settlement is required or that the
// store gave no list, never that no title fits, which is an empty span.
std::optional<std::span<const ChaveMesAno>> FiltroTitulos::TitulosComBaixaExigida(const ArmazemRecPag& dados)
{
  const std::optional<DatasDeBaixa> datas = BaixaExigida();
  if (!datas)
    return std::nullopt;
  // A separate flag, because a read that gave no list must not be repeated either.
  if (!indiceLido_) {
    comBaixaExigida_ = dados.TitulosComBaixaEntre(*datas);
    indiceLido_ = true;
  }
  if (!comBaixaExigida_)
    return std::nullopt;
  return std::span<const ChaveMesAno>(*comBaixaExigida_);
}

// Without the ordered walk nothing can be ruled out, so the answer is true and the settlements
// decide.
bool FiltroTitulos::PodeTerBaixaEntre(const tagREG_RECPAGPS& titulo, WORD inicial, WORD final) const
{
  return baixasEmOrdem_ == nullptr || baixasEmOrdem_->PodeTerBaixaEntre(ChaveDoTitulo(titulo), inicial, final);
}

// All marked conditions must hold together, so asking for both open and settled titles accepts
// none. For a value of 1000, a settled amount of 0 is open, 400 is open and partial, and 1000 is
// settled. A title with both amounts 0 is neither open nor settled.
bool FiltroTitulos::AceitaSituacao(const tagREG_RECPAGPS& titulo) const
{
  const LONGLONG valor = titulo.valorTitulo.int64;
  const LONGLONG baixado = titulo.valorBaixado.int64;
  const bool aberto = baixado < valor;
  if (abertos_ && !aberto)
    return false;
  // Strictly before the limit: a title due on that day is not overdue yet, and one without a due
  // date never is.
  if (vencidos_ && !(aberto && titulo.vencimento != 0 && titulo.vencimento < limiteVencidos_))
    return false;
  if (baixados_ && !(baixado > 0 && !aberto))
    return false;
  if (parciais_ && !(baixado > 0 && aberto))
    return false;
  if (semPrevisao_ && titulo.previsao == 'S')
    return false;
  if (soPrevisao_ && titulo.previsao != 'S')
    return false;
  if (semComissao_ && TemComissao(titulo))
    return false;
  return !soComissao_ || TemComissao(titulo);
}

// A zero code or a missing list restricts nothing; the first condition that fails refuses the
// title.
bool FiltroTitulos::AceitaListas(const tagREG_RECPAGPS& titulo) const
{
  if (cliente_ != 0 && titulo.clienteFornecedor != cliente_)
    return false;
  if (documento_ != 0 && titulo.tipoDocumento != documento_)
    return false;
  if (portador_ != 0 && titulo.portador != portador_)
    return false;
  if (tipoCobranca_ != 0 && static_cast<BYTE>(titulo.cobranca) != tipoCobranca_)
    return false;
  if (historicoFora_ != 0 && titulo.historico == historicoFora_)
    return false;
  if (historicoSomente_ != 0 && titulo.historico != historicoSomente_)
    return false;
  if (numeroPrefixo_ || !numero_.empty()) {
    const std::string numero(titulo.numeroTitulo, strnlen(titulo.numeroTitulo, sizeof titulo.numeroTitulo));
    // A number shorter than the prefix fails: "AB1" does not fit "AB12*". Without the asterisk the
    // whole number must be equal.
    if (numeroPrefixo_ ? numero.compare(0, numero_.size(), numero_) != 0 : numero != numero_)
      return false;
  }
  if (contas_ && contas_->count(static_cast<LONG>(titulo.clienteFornecedor)) == 0)
    return false;
  if (tiposFora_ && tiposFora_->count(static_cast<LONG>(titulo.tipoDocumento)) != 0)
    return false;
  return !tiposSomente_ || tiposSomente_->count(static_cast<LONG>(titulo.tipoDocumento)) != 0;
}

// The representative is looked for in clienteFornecedor of the title's commission entries, not of
// the title; one matching entry is enough, and a title without entries is refused.
bool FiltroTitulos::AceitaComissoes(const tagREG_RECPAGPS& titulo, const ArmazemRecPag& dados) const
{
  if (representante_ == 0)
    return true;
  const REG_PONTEIRO_PS chave = ChaveDoTitulo(titulo);
  for (const tagREG_RECPAGPS& comissao : dados.LeComissoes(chave.mesAno, chave.numero))
    if (comissao.clienteFornecedor == representante_)
      return true;
  return false;
}

bool FiltroTitulos::Aceita(const tagREG_RECPAGPS& titulo, const ArmazemRecPag& dados) const
{
  // The order spares reads: the first two tests use only the record, so a title they refuse costs
  // no query for settlements or commissions.
  return AceitaSituacao(titulo) && AceitaListas(titulo) && AceitaDatas(titulo, dados) && AceitaComissoes(titulo, dados);
}
