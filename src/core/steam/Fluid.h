#pragma once
// The tube-side fluid of a coil: state, transport properties and persistence. Only TCondensingSteam is
// ever instantiated; the other classes are its bases.
//
// Construction applies an initial pressure of 5 bar through the class's own SetPf. A C++ base
// constructor cannot reach an override, so each class that overrides SetPf applies the 5-bar pressure
// again in its own constructors (TSteam does): a new steam fluid always ends at the 5-bar saturation
// temperature with tfo = 2·t − tfi and its properties computed, whatever temperature it was given.
#include "core/files/XMLNode.h"

#include <cstdint>
#include <string>

namespace vapra {

class TXMLFile;
class TReader;
class TWriter;

class TFluid {
public:
  double Pf = 0.0;  // fluid pressure, bar; only fluids that are not steam use it
  double t = 0.0;   // mean fluid temperature, °C
  double tfi = 0.0; // inlet temperature, °C
  double tfo = 0.0; // outlet temperature, °C
  std::string Caption;
  double m = 0.0;         // mass flow, kg/s
  double ro = 0.0;        // density, kg/m³
  double Cp = 0.0;        // specific heat, kJ/(kg·K)
  double mu = 0.0;        // dynamic viscosity, Pa·s
  double Ko = 0.0;        // thermal conductivity, kW/(m·K)
  double Pr = 0.0;        // Prandtl number
  bool UserProps = false; // stored and persisted only; no calculation reads the user values
  // The user values start at liquid water near 60 °C (saturated-water tables).
  double UserRo = 983.3;
  double UserCp = 4.185;
  double UserMu = 0.000463;
  double UserKo = 0.000653;
  int32_t RangeStatus = 0; // 0 while t lies within the correlation range, 1 outside it

  virtual ~TFluid() = default;

  virtual double GetT() const;
  // Sets t, then tfo = 2·t − tfi, then UpdateProps.
  virtual void SetT(double value);
  virtual std::string GetTypeName() const = 0;
  virtual std::string GetDisplayName() const; // GetTypeName
  virtual std::string GetNote() const;        // empty
  virtual void SetPf(double p);               // stores Pf
  virtual double GetPf() const;               // Pf
  virtual void UpdateProps() = 0;
  // Older value-stream data files: t, tfi, tfo, Caption, m, Cp, ro, Ko, mu, Pr, UserCp, UserRo, UserKo,
  // UserMu. Read errors (EReadError) propagate.
  virtual void ReadData(TReader& reader);
  // Nothing writes the older format; does nothing.
  virtual void WriteData(TWriter& writer) const;
  // Reads the keys WriteXML writes from the children of node, each with the current value as default;
  // the read "Pf" goes through SetPf right after "tfo".
  virtual void ReadXML(TXMLFile& file, TXMLNode node);
  // Writes "Caption", "t", "tfi", "tfo", "Pf", "m", "Cp", "ro", "Ko", "mu", "Pr", "UserProps", "UserRo",
  // "UserCp", "UserMu", "UserKo" as children of node.
  virtual void WriteXML(TXMLFile& file, TXMLNode node) const;

protected:
  // Stores the values, t = (tfi + tfo)/2, then TFluid::SetPf(5.0).
  TFluid(std::string caption, double massFlow, double inletT, double outletT);
  TFluid(const TFluid&) = default;
  TFluid& operator=(const TFluid&) = default;
};

class TPhaseChangeFluid : public TFluid {
public:
  double Flux = 0.0; // heat flux through the tube wall, kW/m²
  double hfg = 0.0;  // latent heat, kJ/kg
  double vv = 0.0;   // specific volume of the saturated vapour, m³/kg
  double mug = 0.0;  // vapour viscosity, Pa·s; persisted in XML only, never computed

  // Appends Flux, hfg, vv.
  void ReadData(TReader& reader) override;
  // Appends "Flux", "hfg", "vv", "mug".
  void ReadXML(TXMLFile& file, TXMLNode node) override;
  void WriteXML(TXMLFile& file, TXMLNode node) const override;

protected:
  // The TFluid constructor, then Flux = 10.0.
  TPhaseChangeFluid(std::string caption, double massFlow, double inletT, double outletT);
  // The first constructor with m = 0 and tfi = tfo = T, then Flux = 10.0. A concrete class completes it
  // with UpdateProps and Flux = 10.0 (see TSteam), since UpdateProps is abstract here.
  TPhaseChangeFluid(std::string caption, double T);
};

class TSteam : public TPhaseChangeFluid {
public:
  void SetPf(double p) override; // SetT(Tsat(p))
  double GetPf() const override; // Psat(t)
  // Condensate properties at t (CpLiquid, RhoLiquid, VVapour, KLiquid, MuLiquid, Hfg, Pr), the range
  // status, then Flux repaired: <= 0 becomes 10.0, above 1 000 000 becomes 100.0. t <= 0 throws
  // EMathError from VVapour (RangeStatus, Cp and ro are already set then).
  void UpdateProps() override;
  void ReadData(TReader& reader) override;
  void WriteData(TWriter& writer) const override;
  void ReadXML(TXMLFile& file, TXMLNode node) override;
  void WriteXML(TXMLFile& file, TXMLNode node) const override;

protected:
  // TPhaseChangeFluid constructor, then SetPf(5.0).
  TSteam(std::string caption, double massFlow, double inletT, double outletT);
  // TPhaseChangeFluid(caption, T), SetPf(5.0), then UpdateProps and Flux = 10.0.
  TSteam(std::string caption, double T);
};

class TCondensingSteam : public TSteam {
public:
  double CondRate = 0.0; // condensate loading per metre of tube, kg/(s·m)

  TCondensingSteam(std::string caption, double massFlow, double inletT, double outletT);
  // The constructor the main form uses (caption "Steam").
  TCondensingSteam(std::string caption, double T);

  std::string GetTypeName() const override; // "Condensing Steam"
  // Appends CondRate.
  void ReadData(TReader& reader) override;
  // Reads the child element "condsteam" of node; nothing happens when it is missing.
  void ReadXML(TXMLFile& file, TXMLNode node) override;
  // Writes everything into the child element "condsteam" of node (found or created), then "CondRate".
  void WriteXML(TXMLFile& file, TXMLNode node) const override;
};

} // namespace vapra
